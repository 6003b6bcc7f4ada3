#pragma once
// The list of models the view shows, with the active one.  Element 0 is
// always the scene: the root of the model tree and the default parent.

#include "model/modelclass.h"

#include <QList>
#include <QObject>

class SceneClass : public ModelClass
{
    Q_OBJECT
public:
    SceneClass();
};

class ModelListClass : public QObject
{
    Q_OBJECT
public:
    explicit ModelListClass(QObject *parent = nullptr);
    // Releases the list storage only: the models left at shut-down end with
    // the process.
    ~ModelListClass() override;

    QList<ModelClass *> models;
    int currentIndex = 0;

    void init();
    int count() const { return models.size(); }
    ModelClass *at(int index) const;
    ModelClass *scene() const;
    ModelClass *current() const { return at(currentIndex); }
    int indexOf(ModelClass *model) const { return models.indexOf(model); }
    void setCurrent(int index);
    void setCurrentModel(ModelClass *model);
    void append(ModelClass *model, ModelClass *parent = nullptr);
    // Deletes the model with all its descendants and drops every one of
    // their entries; the scene (index 0) and bad indices are left alone.
    void remove(int index);

signals:
    void updateList();
    void _repaint();

public slots:
    void repaint();
};
