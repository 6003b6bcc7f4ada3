// The view's model commands: joins, derived models, removal, selection
// edits, point edits, splice and border edges.
#include <QAction>
#include <QInputDialog>
#include <QStatusBar>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/orvix.h"
#include "app/prompts.h"
#include "model/clipplane.h"
#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/modelclass.h"
#include "model/transform.h"
#include "panels/materialscontrol.h"
#include "panels/objectscontrol.h"
#include "panels/pointcontrol.h"
#include "view/glwidget.h"

namespace {

// Prompts stop below the largest int on purpose: that is what users know.
const int largestMaterial = 21474444;

// The table is passed as a pointer to member, so one loop serves both the selected and the visible
// flags. It only asks whether a table exists, not whether a flag in it is set.
bool anyMeshHas(const ModelClass *m, char **MeshClass::*table)
{
    for (const MeshClass *mesh : m->meshes)
        if (mesh->*table)
            return true;
    return false;
}

// Ready to be drawn beside the others: prepared, with its clip plane around
// the new box.  False when the model cannot be prepared.
bool prepareForAdding(ModelClass *m)
{
    // The box is read only after prepareData has succeeded. On failure the model still belongs to
    // the caller, who has to discard it.
    if (m->prepareData() != 0)
        return false;
    m->rebuildColoring = true;
    m->clipPlane->buildPolygon(m->bboxMin, m->bboxMax);
    m->clipPlane->setMatrix(*m->transform);
    return true;
}

// A derived model that will not be added: its list numbers were never
// handed out, so it must not delete lists under them.
void discard(ModelClass *m)
{
    // The parent lists its derived models, and without this step it would keep a pointer to a
    // deleted one. The numbers are zeroed in every zone and in the model before the delete,
    // because nextListBase was not advanced and the next model will receive the same ones.
    if (m->parentModel)
        m->parentModel->children.removeAll(m);
    for (BasicClass *zone : m->allZones())
        zone->displayListBase = 0;
    m->setDisplayListBase(0);
    delete m;
}

// The model commands act on; the scene in the first row is never one.
ModelClass *activeModel(const ModelListClass &list)
{
    // Gives null while the scene is current, so callers need just one test for both "nothing
    // loaded" and "scene selected".
    return list.currentIndex > 0 ? list.current() : nullptr;
}

// Adds a model that `derive` made from the active one.  A `ready` model was
// prepared and coloured by its maker and takes the place the view gives it;
// any other is prepared here, dropped when that fails, and centred on.
template <class Derive>
void addDerivedModel(GLWidget &view, bool ready, Derive derive)
{
    // The callbacks read nextListBase while deriving, and only addModel advances it, by five for
    // each mesh and grid. A model dropped on the way therefore uses up no numbers.
    ModelClass *a = activeModel(view.models);
    if (!a)
        return;
    view.makeCurrent();
    ModelClass *m = derive(a);
    if (!m)
        return;
    if (ready) {
        // addModel builds the display lists, so the flag has to be settled before it is called:
        // the maker's colours are kept here, while prepareForAdding asks for new ones.
        m->rebuildColoring = false;
    } else if (!prepareForAdding(m)) {
        discard(m);
        return;
    }
    // The second argument allows centring, which addModel still makes depend on the settings and
    // on no load batch running.
    view.addModel(m, !ready);
}

// After an edit of the model's own vertices: sizes, colours, slices and
// lists all follow the new positions.
void rebuildEdited(ModelClass *a)
{
    // The lists come last because they are built from everything set before them. Callers make the
    // GL context current first, as this function does not.
    a->prepareData();
    a->rebuildColoring = true;
    a->sliceI = a->sliceJ = a->sliceK = -1;
    a->buildDisplayLists();
}

void appendOnce(QList<int> &list, int value)
{
    // Keeps the order of first appearance. The search is linear, which suits short lists such as
    // material numbers.
    if (!list.contains(value))
        list.append(value);
}

// The picked vertex of a point pick, null when there is none or it no
// longer fits its zone.
_DREAL3 *pickedPoint(const ModelClass *m)
{
    // Accepts a null model, so the result of activeModel can be passed straight in. The returned
    // pointer is writable and refers to the zone's own array: changePointAttr stores the edited
    // position through it.
    if (!m || m->pickMode != 1 || m->pickZoneKind < 1 || m->pickZone < 0)
        return nullptr;
    BasicClass *zone = nullptr;
    if (m->pickZoneKind == 1 && m->pickZone < m->meshes.size())
        zone = m->meshes.at(m->pickZone);
    else if (m->pickZoneKind == 2 && m->pickZone < m->grids.size())
        zone = m->grids.at(m->pickZone);
    if (!zone || !zone->xyz || m->pickElement < 0 || m->pickElement >= zone->CountOfVertices)
        return nullptr;
    return zone->xyz + m->pickElement;
}

// The point panel shows six digits of the single-precision value; a value
// that comes back as shown was not edited and keeps its full precision.
double editedValue(double typed, double old)
{
    // An old value of 0.123456789 is shown as 0.123457. If exactly that comes back, the old double
    // is returned; 0.12346 matches none of the three forms and is taken as an edit. Without this,
    // changing x alone would round y and z.
    const float shown = float(old);
    const bool untouched = typed == old || typed == double(shown)
        || typed == QString::number(double(shown), 'g', 6).toDouble();
    return untouched ? old : typed;
}

double distance(const _DREAL3 &a, const _DREAL3 &b)
{
    const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The shortest non-zero edge of the mesh's cells, quartered, if below e.
double quarterShortestEdge(const MeshClass *mesh, double e)
{
    // e is a running minimum that the caller carries from mesh to mesh, so the result is never
    // larger than the value passed in. A mesh without cell tables returns it unchanged.
    for (int c = 0; mesh->cellVertices && c < MeshClass::codeCount; ++c) {
        const int per = MeshClass::verticesPerCell(c);
        const int *cells = mesh->cellVertices[c];
        for (int k = 0; cells && per > 1 && k < mesh->cellCount[c]; ++k) {
            const int *v = cells + size_t(k) * size_t(per);
            for (int p = 0; p < per; ++p) {
                // Edges join consecutive vertices in stored order, and the modulo closes the ring:
                // with 4 vertices these are 0-1, 1-2, 2-3 and 3-0.
                const int a = v[p], b = v[(p + 1) % per];
                // An index outside the vertex array is skipped rather than read.
                if (a < 0 || b < 0 || a >= mesh->CountOfVertices || b >= mesh->CountOfVertices)
                    continue;
                const double d = distance(mesh->xyz[a], mesh->xyz[b]);
                // Coincident vertices have distance 0 and would force the proposal to 0, so they
                // do not count. An edge of 0.2 lowers 1.0 to 0.05; edges of 4 or more leave 1.0 as
                // it is.
                if (d > 0 && d / 4 < e)
                    e = d / 4;
            }
        }
    }
    return e;
}

}  // namespace

// ---- joins -------------------------------------------------------------------

namespace {

// The listed models in list order, each once, without the scene.
QList<ModelClass *> joinSources(const ModelListClass &list, QList<int> indices)
{
    // The indices {3, 1, 3, 0} give models 1 and 3: duplicates go after sorting, and the range
    // test drops the scene and numbers past the end.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    QList<ModelClass *> out;
    for (int i : indices)
        if (i > 0 && i < list.count())
            out.append(list.at(i));
    return out;
}

bool anyMesh(const QList<ModelClass *> &sources)
{
    // Joins copy meshes only, so a set of sources that holds nothing but grids counts as empty.
    for (const ModelClass *m : sources)
        if (!m->meshes.isEmpty())
            return true;
    return false;
}

int cellsOf(const MeshClass *mesh, int code)
{
    // Missing tables and negative counts both read as 0. joinCells uses this for counting and for
    // copying, so the two passes cannot disagree.
    return mesh->cellVertices && mesh->cellVertices[code] ? std::max(mesh->cellCount[code], 0) : 0;
}

// Where the materials of each source start, and the joined material list.
struct MaterialPlan
{
    // True when the joined mesh gets material arrays at all: some source has materials, or the
    // numbers are to be separated.
    bool written = false;
    std::vector<int> offset;  // per source
    std::vector<bool> own;    // per source: cells keep their own material
    // The distinct numbers after shifting, in order of first appearance; it becomes the material
    // list of the joined model.
    QList<int> list;
};

MaterialPlan planMaterials(const QList<ModelClass *> &sources, bool separate)
{
    MaterialPlan plan;
    for (const ModelClass *m : sources)
        plan.written = plan.written || !m->materials.isEmpty();
    plan.written = plan.written || separate;
    // Worked through with separation for sources with materials {1, 3}, none and {2}: the offsets
    // are 0, 4 and 5, and the list becomes 1, 3, 4, 7. Without separation next stays 0, all
    // offsets are 0 and the list is 1, 3, 0, 2.
    int next = 0;
    for (const ModelClass *m : sources) {
        const bool has = !m->materials.isEmpty();
        plan.offset.push_back(has || separate ? next : 0);
        plan.own.push_back(has);
        if (!plan.written)
            continue;
        if (has) {
            for (int v : m->materials)
                appendOnce(plan.list, v + next);
            // The next source starts one past the largest number listed here. The ranges stay
            // apart only as long as a model's material list covers the numbers its cells use.
            if (separate)
                next += *std::max_element(m->materials.begin(), m->materials.end()) + 1;
        } else {
            // Cells of a source without materials take the source's number,
            // 0 when numbers are not separated.
            appendOnce(plan.list, plan.offset.back());
            if (separate)
                next += 1;
        }
    }
    return plan;
}

void joinVertices(const QList<ModelClass *> &sources, MeshClass *z, int functions)
{
    // at is the place of the current mesh in the joined arrays. The sources and their meshes must
    // be visited in the same order as in joinCells, which shifts the vertex indices by the same
    // counts.
    size_t at = 0;
    for (const ModelClass *m : sources)
        for (const MeshClass *mesh : m->meshes) {
            const size_t n = size_t(std::max(mesh->CountOfVertices, 0));
            // A mesh without coordinates still takes up its n places, which stay zero from the
            // calloc; leaving them out would shift the indices of all later meshes.
            if (mesh->xyz)
                std::memcpy(z->xyz + at, mesh->xyz, n * sizeof(_DREAL3));
            for (int f = 0; f < functions; ++f) {
                const double *values =
                    mesh->vertexFunctions && f < mesh->vertexFunctionCount ? mesh->vertexFunctions[f] : nullptr;
                // A mesh that lacks this function contributes zeros, so the values of the others
                // stay in line with their vertices.
                for (size_t v = 0; v < n; ++v)
                    z->vertexFunctions[f][at + v] = values ? values[v] : 0.0;
            }
            at += n;
        }
}

void joinCells(const QList<ModelClass *> &sources, const MaterialPlan &plan, MeshClass *z)
{
    // Each cell code is handled in two passes: the first counts the cells of all sources to size
    // the arrays, the second fills them.
    for (int c = 0; c < MeshClass::codeCount; ++c) {
        const size_t per = size_t(MeshClass::verticesPerCell(c));
        size_t total = 0;
        for (const ModelClass *m : sources)
            for (const MeshClass *mesh : m->meshes)
                total += size_t(cellsOf(mesh, c));
        // A code without cells keeps the null entry from the calloc, which cellsOf reads as 0
        // cells.
        if (total == 0 || per == 0)
            continue;
        int *verts = static_cast<int *>(std::malloc(total * per * sizeof(int)));
        int *mats = plan.written ? static_cast<int *>(std::malloc(total * sizeof(int))) : nullptr;
        // If either array cannot be allocated, both are released and the cells of this code are
        // left out; the other codes are still joined.
        if (!verts || (plan.written && !mats)) {
            std::free(verts);
            std::free(mats);
            continue;
        }
        size_t cell = 0;
        // The base starts again at 0 for every code and grows with each mesh, even one without
        // cells of this code. After a first mesh of 10 vertices, vertex 3 of the second becomes
        // 13.
        int vertexBase = 0;
        for (int s = 0; s < sources.size(); ++s)
            for (const MeshClass *mesh : sources.at(s)->meshes) {
                const int n = cellsOf(mesh, c);
                for (int k = 0; k < n; ++k, ++cell) {
                    const int *v = mesh->cellVertices[c] + size_t(k) * per;
                    for (size_t p = 0; p < per; ++p)
                        verts[cell * per + p] = v[p] + vertexBase;
                    // Cells of a source with materials keep their own number plus the offset;
                    // those of a source without take the offset itself. With an offset of 4,
                    // material 2 becomes 6, and a cell without a material becomes 4.
                    if (mats)
                        mats[cell] = plan.offset[size_t(s)] + (plan.own[size_t(s)] ? mesh->materialOf(c, k) : 0);
                }
                vertexBase += std::max(mesh->CountOfVertices, 0);
            }
        // The joined mesh takes over the arrays once they are filled, so they are not freed here.
        z->cellVertices[c] = verts;
        z->cellCount[c] = int(total);
        if (mats)
            z->cellMaterials[c] = mats;
    }
}

}  // namespace

ModelClass *GLWidget::joinModels(QList<int> indices)
{
    ModelClass *m = nullptr;
    // Setting 0 merges everything into one zone with shared material numbers, 1 does so with
    // separated numbers, and any other value keeps the zones apart.
    switch (settings.join) {
    case 0:
        m = joinModelsOneZone(indices, false);
        break;
    case 1:
        m = joinModelsOneZone(indices, true);
        break;
    default:
        m = joinModelsKeepZones(indices);
        break;
    }
    // Null means there was nothing to join or memory ran out. The result is neither prepared nor
    // in the model list yet; that is left to the caller.
    if (m)
        m->setName(tr("Joint model"));
    return m;
}

ModelClass *GLWidget::joinModelsOneZone(QList<int> indices, bool separateMaterials)
{
    const QList<ModelClass *> sources = joinSources(models, indices);
    if (!anyMesh(sources))
        return nullptr;
    size_t n = 0;
    for (const ModelClass *s : sources)
        for (const MeshClass *mesh : s->meshes)
            n += size_t(std::max(mesh->CountOfVertices, 0));
    // The sum runs in size_t because both the vertex count and the cell indices of the result are
    // int.
    if (n > size_t(INT_MAX))
        return nullptr;
    const QStringList &names = sources.first()->vertexFunctionNames;
    // Only the number of functions is compared; the names come from the first source. If one
    // source has a different number, or the first has none, the joined model carries no vertex
    // functions at all.
    bool sameFunctions = !names.isEmpty();
    for (const ModelClass *s : sources)
        sameFunctions = sameFunctions && s->vertexFunctionNames.size() == names.size();

    ModelClass *m = new ModelClass();
    MeshClass *z = new MeshClass();
    z->name = QStringLiteral("0");
    z->CountOfVertices = int(n);
    // At least one element is requested, because calloc may return null for a size of zero and
    // that would pass for a lack of memory below.
    z->xyz = static_cast<_DREAL3 *>(std::calloc(std::max<size_t>(n, 1), sizeof(_DREAL3)));
    const int functions = sameFunctions ? names.size() : 0;
    if (functions > 0) {
        m->functionKind = funcVertex;
        m->vertexFunctionNames = names;
        z->vertexFunctionCount = functions;
        z->vertexFunctionFlags = static_cast<char *>(std::calloc(size_t(functions), 1));
        z->vertexFunctions = static_cast<double **>(std::calloc(size_t(functions), sizeof(double *)));
        for (int f = 0; z->vertexFunctions && f < functions; ++f)
            z->vertexFunctions[f] = static_cast<double *>(std::calloc(std::max<size_t>(n, 1), sizeof(double)));
    }
    // All allocations are tested together before anything is copied, so joinVertices can write
    // without further tests.
    bool allocated = z->xyz != nullptr && (functions == 0 || z->vertexFunctions);
    for (int f = 0; allocated && f < functions; ++f)
        allocated = z->vertexFunctions[f] != nullptr;
    if (!allocated) {
        // The mesh is not yet attached to the model at this point, so each has to be deleted on
        // its own.
        delete z;
        delete m;
        return nullptr;
    }
    joinVertices(sources, z, functions);
    // The plan comes before joinCells, which needs the offsets, and it also decides whether the
    // material table is created.
    const MaterialPlan plan = planMaterials(sources, separateMaterials);
    z->cellVertices = static_cast<int **>(std::calloc(MeshClass::codeCount, sizeof(int *)));
    if (plan.written)
        z->cellMaterials = static_cast<int **>(std::calloc(MeshClass::codeCount, sizeof(int *)));
    joinCells(sources, plan, z);
    m->materials = plan.list;
    m->meshes.append(z);
    return m;
}

ModelClass *GLWidget::joinModelsKeepZones(QList<int> indices)
{
    const QList<ModelClass *> sources = joinSources(models, indices);
    if (!anyMesh(sources))
        return nullptr;
    ModelClass *m = new ModelClass();
    for (const ModelClass *s : sources) {
        // Material numbers are merged without any shift, so the same number in two sources stands
        // for one material in the result.
        for (int v : s->materials)
            appendOnce(m->materials, v);
        for (const MeshClass *mesh : s->meshes)
            m->meshes.append(mesh->clone());
    }
    // Clones from different sources may carry equal names, so the zones are numbered afresh: three
    // meshes become 0, 1 and 2.
    for (int i = 0; i < m->meshes.size(); ++i)
        m->meshes.at(i)->name = QString::number(i);
    return m;
}

// ---- derived models ------------------------------------------------------------

void GLWidget::getCloneFullModel()
{
    // The copy counts as ready, so it is added without being prepared or centred again.
    addDerivedModel(*this, true, [this](ModelClass *a) { return a->cloneFull(nextListBase); });
}

void GLWidget::getModelFromSelection()
{
    modelFromFlags(0);
}

void GLWidget::getModelFromVisible()
{
    modelFromFlags(1);
}

void GLWidget::modelFromFlags(int fromVisible)
{
    ModelClass *a = activeModel(models);
    // Asks for the flag table first: 1 means the visible cells and anything else the selected
    // ones. A model without such a table is not worth deriving from.
    const bool hasTable =
        a && anyMeshHas(a, fromVisible == 1 ? &MeshClass::visibleCells : &MeshClass::selectedCells);
    ModelClass *m = hasTable ? a->modelFromSelection(nextListBase, fromVisible == 1) : nullptr;
    if (m) {
        makeCurrent();
        if (prepareForAdding(m)) {
            addModel(m, true);
            return;
        }
        discard(m);
    }
    // Reached on every path that adds nothing: no active model, no table, no derived model, or one
    // that could not be prepared and was discarded.
    Prompts::current().message(tr("There is no selected elements."));
}

void GLWidget::convertGridToMesh()
{
    addDerivedModel(*this, false, [this](ModelClass *a) { return a->convertGridToMesh(nextListBase); });
}

void GLWidget::convert6CellFuncsTo2VertFuncs()
{
    addDerivedModel(*this, false, [this](ModelClass *a) {
        // The conversion works on a full clone, so the active model stays unchanged if it fails.
        // The cast gives both returns of the lambda the same type, which deduction of its return
        // type requires.
        ModelClass *m = a->cloneFull(nextListBase);
        if (m && !m->cellFuncsToVertFuncs()) {
            discard(m);
            return static_cast<ModelClass *>(nullptr);
        }
        return m;
    });
}

void GLWidget::actionCreateSurfaceOfModel()
{
    addDerivedModel(*this, true, [this](ModelClass *a) { return a->createSurface(nextListBase); });
}

void GLWidget::actionTopologyMergeVertices()
{
    addDerivedModel(*this, true, [this](ModelClass *a) { return a->makeTopologyMergeVertices(nextListBase); });
}

void GLWidget::removeMesh()
{
    // The objects panel carries out the removal, so without a panel nothing is removed and the
    // view is merely redrawn.
    if (mainWindow && mainWindow->ui.objectsControl)
        mainWindow->ui.objectsControl->contextMenuDeleteElement();
    updateGL();
}

// ---- selection -------------------------------------------------------------------

void GLWidget::massSelectEditMaterialClick()
{
    ModelClass *a = models.current();
    // Tested before the dialog, so the user is not asked for a number that could not be applied.
    if (!a || !anyMeshHas(a, &MeshClass::selectedCells))
        return;
    bool ok = false;
    const int value = QInputDialog::getInt(this, tr("Change Materil Number"), tr("Input new material number:"), 1, 0,
                                           largestMaterial, 1, &ok);
    if (ok)
        applySelectionMaterial(value);
}

void GLWidget::applySelectionMaterial(int value)
{
    ModelClass *a = models.current();
    // The test is repeated because this method can also be called without the dialog.
    if (!a || !anyMeshHas(a, &MeshClass::selectedCells))
        return;
    makeCurrent();
    const int picked = a->pickedMaterial();
    // Without a picked material, which includes number 0, the whole selection is set to value.
    // With material 3 picked and 7 entered, the replacement is limited to material 3 within the
    // selection.
    if (picked < 1)
        a->setSelectionMaterial(value);
    else
        a->replaceMaterialInSelection(picked, value);
    // The new number enters the model's list before the materials panel is set up again, and at
    // most once.
    appendOnce(a->materials, value);
    if (mainWindow && mainWindow->ui.materialsControl)
        mainWindow->ui.materialsControl->initWithoutDraw();
    updateGL();
}

void GLWidget::massSelectClearClick()
{
    if (mainWindow)
        mainWindow->ui.actionEditSelectMaterial->setEnabled(false);
    ModelClass *a = activeModel(models);
    if (a) {
        makeCurrent();
        // The flags are cleared in all meshes before the lists are rebuilt below, otherwise the
        // rebuilt lists would still show the selection. With no active model just the two actions
        // are disabled.
        for (MeshClass *mesh : a->meshes)
            mesh->clearSelection();
    }
    if (mainWindow)
        mainWindow->ui.actionMassSelectClean->setEnabled(false);
    if (a)
        a->buildDisplayLists();
    repaint();
}

// ---- splice ------------------------------------------------------------------------

double GLWidget::proposedSpliceEps()
{
    // The search starts at 1.0, which is also the answer without an active model or a usable edge.
    // Taking a quarter of the shortest edge keeps the proposal below the length of every edge
    // measured.
    double e = 1.0;
    const ModelClass *a = activeModel(models);
    for (const MeshClass *mesh : a ? a->meshes : QList<MeshClass *>())
        if (mesh->xyz)
            e = quarterShortestEdge(mesh, e);
    return e;
}

void GLWidget::getSplice()
{
    ModelClass *a = activeModel(models);
    if (!a || a->meshes.isEmpty())
        return;
    bool ok = false;
    const double eps =
        QInputDialog::getDouble(this, tr("Change Eps"), tr("Input Eps:"), proposedSpliceEps(), 0, 1000000, 20, &ok);
    if (ok)
        spliceActiveModel(eps);
}

bool GLWidget::spliceActiveModel(double eps)
{
    ModelClass *a = activeModel(models);
    if (!a || a->meshes.isEmpty())
        return false;
    QStatusBar *bar = mainWindow ? mainWindow->ui.statusbar : nullptr;
    // The message shown before is kept and put back once the work is over, whether or not the
    // splice succeeded.
    const QString kept = bar ? bar->currentMessage() : QString();
    if (bar)
        bar->showMessage(tr("Splicing model..."));
    makeCurrent();
    const bool done = a->splice(eps);
    // Splicing changes the vertices, so the derived data is rebuilt, but only on success; the
    // context was made current above for the lists.
    if (done)
        rebuildEdited(a);
    if (bar)
        bar->showMessage(kept);
    return done;
}

// ---- points, materials and border edges ---------------------------------------------

void GLWidget::pointEditClick()
{
    const _DREAL3 *p = pickedPoint(activeModel(models));
    if (!mainWindow)
        return;
    // Without a valid picked point the panel is closed, so it cannot go on showing a vertex that
    // is no longer picked.
    if (!p) {
        mainWindow->removePointControl();
        return;
    }
    if (!mainWindow->ui.pointControl)
        mainWindow->addPointControl();
    // The coordinates are narrowed to float for the panel. changePointAttr uses editedValue to
    // recognise those narrowed values when they come back.
    if (mainWindow->ui.pointControl)
        mainWindow->ui.pointControl->setPoint(float(p->x), float(p->y), float(p->z));
}

void GLWidget::changePointAttr(_DREAL x, _DREAL y, _DREAL z)
{
    ModelClass *a = activeModel(models);
    // The pick is looked up again instead of being remembered from pointEditClick, since the model
    // may have changed while the panel was open. Each coordinate is then judged separately.
    _DREAL3 *p = pickedPoint(a);
    if (!p)
        return;
    *p = {editedValue(x, p->x), editedValue(y, p->y), editedValue(z, p->z)};
    makeCurrent();
    rebuildEdited(a);
    callResizeGL();
    repaint();
}

void GLWidget::fmzcm()
{
    ModelClass *a = activeModel(models);
    if (!a)
        return;
    // The actions are refreshed afterwards because filling in materials can change what is
    // available for the model.
    a->fillMissingMaterials();
    updateActions();
}

void GLWidget::findBorderEdges()
{
    ModelClass *a = activeModel(models);
    if (a)
        a->findBorderEdges();
}

void GLWidget::findBorderMaterialEdges()
{
    ModelClass *a = activeModel(models);
    if (!a)
        return;
    bool ok = false;
    const int material = QInputDialog::getInt(this, tr("Select material"), tr("Input material number:"), 0, 0,
                                              largestMaterial, 1, &ok);
    // Cancelling the dialog leaves the model untouched; 0 is both the default and a valid material
    // number, so ok has to be tested rather than the value.
    if (ok)
        a->findBorderMaterialEdges(material);
}
