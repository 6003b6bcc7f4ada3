// The pieces of the load entry that need no model: the open gate's test, the
// messages of the result codes and where a writer puts its file.

#include <gtest/gtest.h>

#include "formats/loadentry.h"

using orvix::formats::errorText;
using orvix::formats::writerTargetPath;

namespace {

// The ending counts only after a dot and at the very end of the path: "/d/hx" and "surf" have no
// dot, "/d/x.surf/" ends in a slash, and in "/d.surf/x.off" the match belongs to the folder.
TEST(OpenGate, AdmitsSurfacesAndSceneListsInAnyCase)
{
    const struct {
        const char *path;
        bool admitted;
    } cases[] = {
        {"/d/liver.surf", true},   {"/d/LIVER.SURF", true},   {"scene.Hx", true},     {"a.hX", true},
        {"/d/x.surf.bak", false},  {"/d/x.stl", false},       {"/d/x.surf/", false},  {"surf", false},
        {"/d/hx", false},          {"", false},               {"/d.surf/x.off", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isSurfOrHx(QString::fromLatin1(c.path)), c.admitted) << c.path;
}

TEST(ResultCodes, EveryCodeHasItsMessage)
{
    // The position in the array is the code, so the order must follow the numbering; code 0 has an
    // empty message.
    const char *const expected[] = {
        "",
        "Unknown error open file.",
        "Error opening file.",
        "Error filetype.",
        "Error: there is no memory.",
        "Error: there are less than two points in the face.",
        "Error: the file is unexpectedly ended.",
        "Error: there is no points in file.",
        "Error: cannot read this type of primitives.",
    };
    for (int code = 0; code <= 8; ++code)
        EXPECT_STREQ(errorText(code), expected[code]) << code;
    // Codes on either side of the table give an empty string, not a null pointer, which
    // EXPECT_STREQ would tell apart.
    EXPECT_STREQ(errorText(-1), "");
    EXPECT_STREQ(errorText(9), "");
}

TEST(WriterTarget, CutsTheFileNameAtItsFirstDot)
{
    // The extension is handed over with its dot. Only dots after the last slash cut: "/d/a.b/name"
    // keeps its folder, while "/d/.hidden" has its first dot at the front, so nothing of the name
    // is left and the result is "/d/.obj".
    const struct {
        const char *chosen;
        const char *extension;
        const char *written;
    } cases[] = {
        {"/d/part.off", ".off", "/d/part.off"},
        {"/d/name.v2.off", ".off", "/d/name.off"},
        {"/d/scan.final.stl", ".stl", "/d/scan.stl"},
        {"/d/a.b/name.off", ".off", "/d/a.b/name.off"},
        {"/d/a.b/name", ".vtk", "/d/a.b/name.vtk"},
        {"/d/noext", ".ply", "/d/noext.ply"},
        {"/d/.hidden", ".obj", "/d/.obj"},
        {"rel/x.y.z", ".mesh", "rel/x.mesh"},
        {"bare.txt", ".dat", "bare.dat"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(writerTargetPath(QString::fromLatin1(c.chosen), QString::fromLatin1(c.extension)),
                  QString::fromLatin1(c.written))
            << c.chosen;
}

}  // namespace
