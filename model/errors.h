#pragma once
// Failures thrown inside the model core and the readers.  Each is caught by
// the function that threw it and returned as its int result code; 0 is
// success and has no enumerator.

enum errors {
    errUnknown = 1,
    errOpenFile = 2,
    errFileType = 3,
    errNoMemory = 4,
    errFacePoints = 5,
    errUnexpectedEnd = 6,
    errNoPoints = 7,
    errPrimitiveType = 8
};
