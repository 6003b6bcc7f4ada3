#pragma once
// The placement of a model or of its clip plane, and the clip plane itself.

#include "model/types.h"

// matrix = uniform scale x rotation, with a translation; element (row r,
// column c) is matrix[c*4 + r].  linearPart and rotationPart go stale when
// matrix changes: their users refresh them before reading.
struct Transform
{
    float matrix[16];
    float linearPart[16];
    float rotationPart[16];
    float scale;

    Transform();
    void reset();
    void moveX(float d);
    void moveY(float d);
    void moveZ(float d);
    // A uniform scale about the eye-frame origin, after the current placement.
    void scaleBy(float f);
    float translationLength() const;
    void updateLinearPart();
    void updateRotationPart();
    // Rotations pre-multiply: they turn about the eye-frame axes.
    void rotateX(float a);
    void rotateY(float a);
    void rotateZ(float a);
    Transform *clone() const;
};

// A model's clip plane, shown as its outline inside the model's box grown by
// 10 %.  Owns points and transform.
class ClipPlane
{
public:
    float *points;  // count x (x, y, z), outline order
    int count;
    bool acceptEdits;
    _DREAL3 point;
    _DREAL3 normal;
    Transform *transform;

    ClipPlane();
    ~ClipPlane();
    ClipPlane(const ClipPlane &) = delete;
    ClipPlane &operator=(const ClipPlane &) = delete;

    ClipPlane *clone() const;
    void buildPolygon(const float min[3], const float max[3]);
    void setMatrix(const Transform &t);
    // The caller has set the modelview and the material.
    void draw() const;
    void rotateX(float a);
    void rotateY(float a);
    void rotateZ(float a);
    void moveX(float d);
    void moveY(float d);
    void moveZ(float d);
};
