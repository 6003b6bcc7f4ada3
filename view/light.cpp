/*
 * Keeps a list of light sources in step with OpenGL's fixed-function lights and with checkable
 * menu entries; a source's id is its offset from GL_LIGHT0. createActionGroup has to run after the
 * menu is set and before addLight, or new lights get no entry. addLight and setLight send only the
 * on/off state, while colours and positions reach OpenGL through applyAll. A click lands in
 * switchLight, which updates the list and emits changedLights.
 */
#include "view/light.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QGLWidget>
#include <QMenu>

#include <GL/gl.h>

Light::Light() = default;

Light::~Light()
{
    if (contextReady())
        for (const LightSource &light : lights)
            glDisable(GLenum(GL_LIGHT0 + light.id));
    // Takes the actions parented to the group with it; the QPointer is null if the menu's parent
    // has already deleted the group.
    delete actionGroup.data();
    menu = nullptr;
}

// GL calls without a current context are silently lost; with another
// widget's context current they would change the wrong state.
bool Light::contextReady() const
{
    if (view && view->isValid())
        view->makeCurrent();
    return QGLContext::currentContext() != nullptr;
}

void Light::applyEnabled(const LightSource &light) const
{
    if (light.enabled)
        glEnable(GLenum(GL_LIGHT0 + light.id));
    else
        glDisable(GLenum(GL_LIGHT0 + light.id));
}

void Light::initLighting()
{
    glEnable(GL_LIGHTING);
    glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1);
    // Rescales normals to unit length after the modelview transform, so a scaled view keeps its
    // shading.
    glEnable(GL_NORMALIZE);
}

void Light::createActionGroup()
{
    if (!menu || actionGroup)
        return;
    actionGroup = new QActionGroup(menu->parent());
}

bool Light::containsId(int id) const
{
    return indexOfId(id) >= 0;
}

int Light::indexOfId(int id) const
{
    for (int i = 0; i < lights.size(); ++i)
        if (lights.at(i).id == id)
            return i;
    return -1;
}

int Light::addLight(QString name, const float *position, const float *ambient, const float *diffuse,
                    const float *specular, bool enabled)
{
    // Picks the lowest free id: with 0 and 1 in use, the loop stops at 2.
    int id = 0;
    while (containsId(id))
        ++id;
    LightSource light;
    light.id = id;
    if (actionGroup) {
        light.action = new QAction(actionGroup);
        light.action->setText(QCoreApplication::translate("MainWindow", name.toUtf8().constData()));
        light.action->setCheckable(true);
        connect(light.action, &QAction::triggered, this, &Light::switchLight);
        if (menu)
            menu->addAction(light.action);
    }
    lights.append(light);
    setLight(id, name, position, ambient, diffuse, specular, enabled);
    return id;
}

int Light::setLight(int id, QString name, const float *position, const float *ambient,
                    const float *diffuse, const float *specular, bool enabled)
{
    const int index = indexOfId(id);
    if (index < 0)
        return 1;
    LightSource &light = lights[index];
    light.name = name;
    for (int k = 0; k < 4; ++k) {
        light.position[k] = position[k];
        light.ambient[k] = ambient[k];
        light.diffuse[k] = diffuse[k];
        light.specular[k] = specular[k];
    }
    light.enabled = enabled;
    // setChecked emits toggled but not triggered, so switchLight does not run from here.
    if (light.action)
        light.action->setChecked(enabled);
    if (contextReady())
        applyEnabled(light);
    return 0;
}

// The caller must have the context current. OpenGL transforms each position by the modelview
// matrix in force at this call.
void Light::applyAll()
{
    for (const LightSource &light : lights) {
        const GLenum gl = GLenum(GL_LIGHT0 + light.id);
        glLightfv(gl, GL_POSITION, light.position);
        glLightfv(gl, GL_AMBIENT, light.ambient);
        glLightfv(gl, GL_DIFFUSE, light.diffuse);
        glLightfv(gl, GL_SPECULAR, light.specular);
        applyEnabled(light);
    }
}

void Light::switchLight()
{
    const bool ready = contextReady();
    // Rereads the other actions too, because an exclusive group unchecks one without triggering
    // it.
    for (LightSource &light : lights) {
        if (!light.action)
            continue;
        light.enabled = light.action->isChecked();
        if (ready)
            applyEnabled(light);
    }
    emit changedLights();
}
