#pragma once
// The view's settings block (group "Config") with its colour strings (group
// "Colors").  Field names are the keys of the settings file.  The
// constructor gives the values of a view whose settings were never read;
// read() the values of the file, with the defaults for missing keys.  It lives
// with the model because models draw and load with these values.

#include <QString>

class QSettings;

struct ColorSettings
{
    QString points;
    QString edges;
    QString background;
    QString frontFaces;
    QString backFaces;
    QString boundaryEdges;
    QString selection;
    QString axis;
    QString clipPlane;
    QString selectionEdges;
    QString pointCell;
    QString isolines;
};

struct ViewSettings
{
    int pointThickness = 4;
    int selPointThickness = 8;
    int lineThickness = 1;
    int boundLineThickness = 3;
    int axisThickness = 1;
    int printingQuality = 4;
    bool selActiveMat = false;
    bool selAllPoints = true;
    bool selVisiblePrims = false;
    bool saveColorAsMat = true;
    bool isBSPenable = false;
    bool visOnlyOneModel = false;
    bool drawAllPoints = false;
    bool shade_type = false;
    bool saveMatInOFF = true;
    bool scaleToScreen = true;
    ColorSettings colors;
    int language = 1;
    bool autocenter = true;
    bool tmatrix = false;
    bool neighOnFly = false;
    bool loadAsCellFunc = true;
    bool onlyIntersectPlane = true;
    int join = 0;
    bool func_isolines = true;
    float isoline_V = 0.8f;
    int isoline_width = 1;
    bool grayScaleTexture = false;

    // Groups "Config" and "Colors" of s; a missing or unreadable value
    // takes the key's default.
    void read(QSettings *s);
    // Both groups, "Config" in field order and "Colors" in reading order.
    void write(QSettings *s) const;
};
