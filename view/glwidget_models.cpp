// The view's model commands: derived models, removal, selection edits,
// point edits, splice and border edges.
#include "view/glwidget.h"

// unfinished
void GLWidget::getCloneFullModel() {}
// unfinished
void GLWidget::getModelFromSelection() {}
// unfinished
void GLWidget::getModelFromVisible() {}
// unfinished
void GLWidget::convertGridToMesh() {}
// unfinished
void GLWidget::convert6CellFuncsTo2VertFuncs() {}
// unfinished
void GLWidget::actionCreateSurfaceOfModel() {}
// unfinished
void GLWidget::actionTopologyMergeVertices() {}
// unfinished
void GLWidget::removeMesh() {}
// unfinished
void GLWidget::pointEditClick() {}

// unfinished
void GLWidget::changePointAttr(_DREAL x, _DREAL y, _DREAL z)
{
    Q_UNUSED(x)
    Q_UNUSED(y)
    Q_UNUSED(z)
}

// unfinished
void GLWidget::getSplice() {}
// unfinished
void GLWidget::massSelectClearClick() {}
// unfinished
void GLWidget::massSelectEditMaterialClick() {}
// unfinished
void GLWidget::fmzcm() {}
// unfinished
void GLWidget::findBorderEdges() {}
// unfinished
void GLWidget::findBorderMaterialEdges() {}
