#pragma once
// The text of a number in the files the program writes: made with
// std::to_chars, with a decimal point whatever the locale.  It lives with
// the model because the model writes a file of its own ("iso.off") beside
// the format writers.

#include <QLatin1String>

#include <cstddef>

class NumberText {
public:
    // The shortest text that reads back as exactly this double (files that
    // say "double" or say nothing: the zones hold doubles).
    static NumberText exact(double value);
    // The shortest text that reads back as exactly this float (files that
    // declare single precision).
    static NumberText single(float value);
    // Scientific with `decimals` digits after the point, as printf's %.*e.
    static NumberText scientific(double value, int decimals);

    QLatin1String text() const { return QLatin1String(chars, size); }
    static constexpr size_t capacity = 40;
    const char *data() const { return chars; }
    int length() const { return size; }

private:
    char chars[capacity];
    int size = 0;
};

// A coordinate or value as the text writers put it: scientific, 8 decimals
// (nine significant digits, which give back every float exactly).
NumberText floatToText(float value);
