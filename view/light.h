#pragma once
// The view's light sources and the "Light" submenu that chooses between them.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QActionGroup;
class QGLWidget;
class QMenu;

// One OpenGL light.  A plain value: it is copied into and out of the light
// list, so it must not touch GL state when a copy dies (a temporary would
// switch a light off in the middle of a frame); `Light` disables the lights
// when it goes.
struct LightSource {
    int id = 0;
    float position[4] = {0, 0, 0, 0};
    float ambient[4] = {0.9f, 0.9f, 0.9f, 1};
    float diffuse[4] = {0.1f, 0.1f, 0.1f, 1};
    float specular[4] = {1, 1, 1, 1};
    bool enabled = false;
    QString name;
    QAction *action = nullptr;  // owned by the action group
};

class Light : public QObject
{
    Q_OBJECT
public:
    Light();
    ~Light() override;

    void initLighting();
    void createActionGroup();
    bool containsId(int id) const;
    int indexOfId(int id) const;
    int addLight(QString name, const float *position, const float *ambient, const float *diffuse,
                 const float *specular, bool enabled);
    int setLight(int id, QString name, const float *position, const float *ambient,
                 const float *diffuse, const float *specular, bool enabled);
    void applyAll();

    QMenu *menu = nullptr;
    // The group's parent is the menu's parent, which may delete it before us.
    QPointer<QActionGroup> actionGroup;
    QList<LightSource> lights;
    // The widget whose context the lights belong to; made current before GL
    // work that happens outside its paint and initialisation.
    QGLWidget *view = nullptr;

public slots:
    void switchLight();

signals:
    void changedLights();

private:
    bool contextReady() const;
    void applyEnabled(const LightSource &light) const;
};
