// The display-mode commands of the view.  The two read-outs the main window
// uses after a load are complete; the commands are unfinished.
#include "model/modelclass.h"
#include "view/glwidget.h"

bool GLWidget::activeShowPoints()
{
    ModelClass *m = models.current();
    return m && m->viewState.showPoints;
}

int GLWidget::activeEdgeMode()
{
    ModelClass *m = models.current();
    return m ? m->edgeMode() : 0;
}

// unfinished
void GLWidget::changeLightPoints() {}
// unfinished
void GLWidget::changeLightEdges() {}
// unfinished
void GLWidget::changeLightFaces() {}

// unfinished
void GLWidget::changeViewPoint(bool on)
{
    Q_UNUSED(on)
}

// unfinished
void GLWidget::changeViewEdges(int mode)
{
    Q_UNUSED(mode)
}

// unfinished
void GLWidget::changeViewEdgesSurface() {}
// unfinished
void GLWidget::changeViewEdgesContour() {}

// unfinished
void GLWidget::changeViewFaces(int mode)
{
    Q_UNUSED(mode)
}

// unfinished
void GLWidget::changeViewFacesNormal() {}
// unfinished
void GLWidget::changeViewFacesSurface() {}
// unfinished
void GLWidget::changeViewFacesHidden() {}
// unfinished
void GLWidget::changeViewFacesMaterial() {}
// unfinished
void GLWidget::changeViewFacesFunction() {}
// unfinished
void GLWidget::changeViewIso() {}
// unfinished
void GLWidget::changeViewCubeIntersect() {}
// unfinished
void GLWidget::changeViewColorLines() {}

// unfinished
void GLWidget::changeViewTransparent(bool on)
{
    Q_UNUSED(on)
}

// unfinished
void GLWidget::changeViewBBox() {}
// unfinished
void GLWidget::rulerClick() {}

// unfinished
void GLWidget::massSelectClick(bool on)
{
    Q_UNUSED(on)
}

// unfinished
void GLWidget::massSelectCheckClick(bool on)
{
    Q_UNUSED(on)
}

// unfinished
void GLWidget::changeViewInnerEdges() {}
// unfinished
void GLWidget::changeShowAxes() {}

// unfinished
void GLWidget::changeOpacity(int value)
{
    Q_UNUSED(value)
}
