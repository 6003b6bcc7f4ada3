// The model list: the scene at element 0, the active index, appends with
// parents and removal of whole subtrees.

#include "common/glcontext.h"
#include "model/modellist.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

// The list deletes no model when it goes; the tests release what is left.
class ModelList : public ::testing::Test
{
protected:
    ModelListClass list;

    void SetUp() override { orvix::test::app(); }
    void TearDown() override
    {
        // Removal goes from the back, so no index shifts under a later pass. The loop stops at one
        // entry because remove leaves element 0 in place, which is why the scene is deleted
        // separately.
        while (list.count() > 1)
            list.remove(list.count() - 1);
        delete list.scene();
    }

    ModelClass *add(const QString &name, ModelClass *parent = nullptr)
    {
        ModelClass *model = new ModelClass();
        model->setName(name);
        list.append(model, parent);
        return model;
    }
};

TEST_F(ModelList, StartsWithTheSceneOnly)
{
    EXPECT_EQ(list.count(), 1);
    ASSERT_NE(list.scene(), nullptr);
    EXPECT_EQ(list.scene(), list.at(0));
    EXPECT_EQ(list.current(), list.scene());
    EXPECT_EQ(list.scene()->name, QCoreApplication::translate("QWidget", "Scene"));
    EXPECT_EQ(list.scene()->parentModel, nullptr);
    EXPECT_EQ(list.at(1), nullptr);
    EXPECT_EQ(list.at(-1), nullptr);
}

TEST_F(ModelList, SetCurrentClampsAndSignalsOnce)
{
    add("a");
    add("b");
    QSignalSpy spy(&list, SIGNAL(updateList()));
    struct {
        // With the scene, a and b the valid indices are 0 to 2, so -5 becomes 0 while 99 and 3
        // both become 2.
        int index, expected;
    } cases[] = {{-5, 0}, {99, 2}, {1, 1}, {3, 2}, {0, 0}};
    for (const auto &c : cases) {
        list.setCurrent(c.index);
        EXPECT_EQ(list.currentIndex, c.expected) << c.index;
    }
    // One signal per call, even for the first case: the index was already 0 and -5 clamps to 0
    // again.
    EXPECT_EQ(spy.count(), 5);
    ModelClass stranger;
    list.setCurrentModel(list.at(2));
    EXPECT_EQ(list.currentIndex, 2);
    // A model that was never appended falls back to the scene. Index 2 was made active just before
    // so that the change to 0 shows.
    list.setCurrentModel(&stranger);
    EXPECT_EQ(list.currentIndex, 0);
}

TEST_F(ModelList, AppendAttachesToTheSceneOrHidesTheSource)
{
    ModelClass *source = add("source");
    EXPECT_EQ(source->parentModel, list.scene());
    EXPECT_TRUE(list.scene()->children.contains(source));
    ModelClass *derived = add("cut", source);
    EXPECT_EQ(derived->parentModel, source);
    EXPECT_EQ(source->children, QList<ModelClass *>{derived});
    EXPECT_FALSE(source->visible);
    EXPECT_EQ(list.indexOf(derived), 2);
    EXPECT_EQ(list.currentIndex, 0) << "append leaves the active model";

    // The spy starts after both appends, so it counts only the signals of the single visibility
    // switch.
    QSignalSpy repaint(&list, SIGNAL(_repaint()));
    derived->switchVisible();
    EXPECT_EQ(repaint.count(), 2);
}

TEST_F(ModelList, RemovingASubtreeLeavesNoDanglingEntry)
{
    ModelClass *a = add("a");
    ModelClass *child = add("child", a);
    add("grandchild", child);
    // Index 3 is the grandchild: scene 0, a 1, child 2, grandchild 3. This makes a chain four
    // deep, with great at 4 and b at 5.
    add("great", list.at(3));
    ModelClass *b = add("b");
    list.setCurrent(5);
    // Removing a takes its three descendants along, entries 1 to 4, so b moves from 5 to 1 and the
    // active index must follow.
    list.remove(list.indexOf(a));
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.at(1), b);
    EXPECT_EQ(list.scene()->children, QList<ModelClass *>{b});
    EXPECT_EQ(list.currentIndex, 1);
    ASSERT_NE(list.current(), nullptr);
    // Every entry is alive: touching each one is safe under the sanitizer.
    for (int i = 0; i < list.count(); ++i)
        EXPECT_FALSE(list.at(i)->displayName().isEmpty());
}

TEST_F(ModelList, RemovingAChildKeepsItsParentAndSiblings)
{
    ModelClass *a = add("a");
    ModelClass *first = add("first", a);
    ModelClass *second = add("second", a);
    list.remove(list.indexOf(first));
    EXPECT_EQ(a->children, QList<ModelClass *>{second});
    EXPECT_EQ(list.count(), 3);
}

TEST_F(ModelList, SceneAndBadIndicesAreNeverRemoved)
{
    add("a");
    // Only 0 and 1 exist here, so 2 is the first index past the end.
    for (int index : {0, -1, 2, 99})
        list.remove(index);
    EXPECT_EQ(list.count(), 2);
    EXPECT_NE(list.scene(), nullptr);
}

}  // namespace
