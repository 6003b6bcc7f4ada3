#include "model/transform.h"

// unfinished
Transform::Transform() { reset(); }
void Transform::reset() {}
void Transform::moveX(float) {}
void Transform::moveY(float) {}
void Transform::moveZ(float) {}
void Transform::scaleBy(float) {}
float Transform::translationLength() const { return 0; }
void Transform::updateLinearPart() {}
void Transform::updateRotationPart() {}
void Transform::rotateX(float) {}
void Transform::rotateY(float) {}
void Transform::rotateZ(float) {}
Transform *Transform::clone() const { return new Transform(*this); }

ClipPlane::ClipPlane() : points(nullptr), count(0), acceptEdits(true), point{0, 0, 0}, normal{1, 0, 0}, transform(new Transform) {}
ClipPlane::~ClipPlane() { delete transform; }
ClipPlane *ClipPlane::clone() const { return new ClipPlane; }
void ClipPlane::buildPolygon(const float *, const float *) {}
void ClipPlane::setMatrix(const Transform &) {}
void ClipPlane::draw() const {}
void ClipPlane::rotateX(float) {}
void ClipPlane::rotateY(float) {}
void ClipPlane::rotateZ(float) {}
void ClipPlane::moveX(float) {}
void ClipPlane::moveY(float) {}
void ClipPlane::moveZ(float) {}
