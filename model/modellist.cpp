#include "model/modellist.h"

#include "model/memorypolicy.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSet>

#include <algorithm>

SceneClass::SceneClass()
{
    name = fileName = QCoreApplication::translate("QWidget", "Scene");
    transform->reset();
}

ModelListClass::ModelListClass(QObject *parent)
    : QObject(parent)
{
    init();
    currentIndex = 0;
}

ModelListClass::~ModelListClass() = default;

void ModelListClass::init()
{
    models = {new SceneClass()};
}

void ModelListClass::repaint()
{
    emit _repaint();
}

ModelClass *ModelListClass::at(int index) const
{
    return index >= 0 && index < models.size() ? models.at(index) : nullptr;
}

ModelClass *ModelListClass::scene() const
{
    return models.isEmpty() ? nullptr : models.first();
}

void ModelListClass::setCurrent(int index)
{
    currentIndex = std::max(0, std::min(index, count() - 1));
    emit updateList();
}

void ModelListClass::setCurrentModel(ModelClass *model)
{
    currentIndex = std::max(0, models.indexOf(model));
    emit updateList();
}

void ModelListClass::append(ModelClass *model, ModelClass *parent)
{
    if (!model)
        return;
    models.append(model);
    connect(model, SIGNAL(changeVisible()), this, SLOT(repaint()));
    if (parent) {
        model->setParentModel(parent);
        // A derived model takes its source's place on screen.
        parent->setVisible(false);
    } else {
        model->setParentModel(scene());
    }
    qDebug() << "ModelListClass::append";
    emit updateList();
}

// The model and everything below it in the tree.
static void collectSubtree(ModelClass *model, QSet<ModelClass *> &out)
{
    out.insert(model);
    for (ModelClass *child : model->children)
        collectSubtree(child, out);
}

void ModelListClass::remove(int index)
{
    if (index <= 0 || index >= models.size())
        return;
    ModelClass *model = models.at(index);
    if (model->parentModel)
        model->parentModel->children.removeOne(model);
    // The destructor takes the whole subtree with it; entries of the
    // grandchildren would otherwise point at freed models.
    QSet<ModelClass *> doomed;
    collectSubtree(model, doomed);
    models.erase(std::remove_if(models.begin() + 1, models.end(),
                                [&doomed](ModelClass *m) { return doomed.contains(m); }),
                 models.end());
    delete model;
    // A closed model's arrays lie free in the heap; past a bound they go
    // back to the system rather than wait for the next large result.
    returnFreeMemoryAbove();
    currentIndex = std::max(0, std::min(currentIndex, count() - 1));
}
