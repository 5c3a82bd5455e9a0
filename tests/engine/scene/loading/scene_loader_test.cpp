/*
 * Writes small YAML scenes and prefabs over the game's assets, loads them through the world's
 * loader and inspects the objects that result. Load writes a scene, starts it and takes one step,
 * which is enough unless a component makes the loader wait. Note records what was read and linked,
 * while Slow holds a load open until the test settles its promise. The failure tests check that
 * the scene already running stays in place.
 */
#include "engine/scene/loading/scene_loader.h"

#include <gmock/gmock.h>

#include "support/test_game.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

struct Note : Component {
    void Load(SceneFields& fields) override {
        fields.Read("text", text);
        fields.Read("size", size);
        fields.Link("other", other);
        fields.Link("spawns", spawns);
    }
    // Copies the other note's text at creation, so the result is right only if that note was
    // loaded before this one was created, whatever their order in the scene.
    void OnCreate() override { heard = other ? other->text : ""; }
    void OnFrame() override { ++frames; }

    std::string text;
    int size = 0;
    Ref<Note> other;
    Prefab spawns;
    std::string heard;
    int frames = 0;
};

struct Slow : Component {
    void Load(SceneFields& fields) override { fields.WaitFor(work.get_future().share()); }

    // Static because the loader makes the component and the test has no other way to reach it. A
    // promise gives out its future only once, so each test that loads a Slow first assigns a fresh
    // one.
    static inline std::promise<void> work;
};

class SceneLoaderTest : public testing::Test {
protected:
    SceneLoaderTest() {
        Write("theme.yaml", "big: 30\nheading: {text: heading, size: $big}");
        // The parameter name has no default and must be given, while text is derived from it: name
        // a gives "a!". The third child appears only when extras is not empty.
        Write("prefabs/card.yaml", R"(parameters: {name: ~, text: "${name}!", extras: []}
object:
  name: $name
  Note: {text: $text, size: 1}
  children:
    - {name: face, Note: {text: "face of ${name}"}}
    - {if: $extras, name: extra, Note: {text: extra}})");
        Write("prefabs/loop.yaml", "object:\n  children: [{prefab: loop}]");
        // Uses a parameter that the prefab doesn't declare, to show that a repeat in the scene
        // does not leak its index into it.
        Write("prefabs/nosy.yaml", "object:\n  name: $index");
    }

    void Write(const std::string& file, std::string_view text) { game.AssetOverlay().Write(file, text); }

    /// The objects begin on line 2.
    std::shared_ptr<const SceneLoad> Load(const std::string& objects, const std::string& name = "Next") {
        Write("scenes/" + name + ".yaml", "objects:\n" + objects);
        auto load = world.loader.Load(name);
        game.Step();
        return load;
    }

    // Gives "path=text,size" for each object with a Note, in the order the world visits them;
    // others are left out.
    std::vector<std::string> Notes() const {
        std::vector<std::string> notes;
        world.ForEach([&](const SceneObject& object) {
            const Note* note = object.Get<Note>();
            if (note) notes.push_back(fmt::format("{}={},{}", object.Path(), note->text, note->size));
        });
        return notes;
    }

    test::TestGame game{"- {name: old, Note: {}}",
                        [](app::ApplicationSetup& setup) { setup.components.Add<Note, Slow>(); }};
    World& world = game.World();
};

TEST_F(SceneLoaderTest, ExpandsTheSceneLanguage) {
    // A field written in place wins over one merged by '<<', so the text is "at 30" while the size
    // 30 comes from the heading. An index starts at 0 and a number at 1, and skipped entries still
    // count: b is the second entry and gets 2 though a was dropped. An empty string counts as
    // false. Fields beside a prefab override its own, and children beside it come after the
    // prefab's.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {"- {name: a, Note: $heading}", {"a=heading,30"}},
        {"- {name: a, Note: {text: 'at ${big}', <<: $heading}}", {"a=at 30,30"}},
        {"- {repeat: 2, name: 'n${number}', Note: {size: $index}}", {"n1=,0", "n2=,1"}},
        {"- {repeat: [{id: a, show: false}, {id: b, show: true}, {id: c, show: ''}], if: $show, name: $id,"
         " Note: {size: $number}}",
         {"b=,2"}},
        {"- {repeat: [{id: a, hide: true}, {id: b, hide: false}], unless: $hide, name: $id, Note: {}}",
         {"b=,0"}},
        {"- {prefab: card, with: {name: a}}", {"a=a!,1", "a/face=face of a,0"}},
        {"- {prefab: card, with: {name: a, text: hi, extras: [1]}, Note: {size: 2},"
         " children: [{name: own, Note: {}}]}",
         {"a=hi,2", "a/face=face of a,0", "a/extra=extra,0", "a/own=,0"}},
    };
    for (const auto& [objects, notes] : cases) {
        EXPECT_EQ(Load(objects)->error, "");
        EXPECT_EQ(Notes(), notes) << objects;
    }
}

// The search starts close to the object that asks: a finds its own child, and sibling finds the
// face beside it under b, although a's face comes earlier in the scene. The first object refers to
// one further down, so all texts must be read before any object is created.
TEST_F(SceneLoaderTest, ReferencesFindTheNearestObjectAndAreLoadedBeforeCreation) {
    Load(R"(
- {name: far, Note: {other: b/face}}
- {prefab: card, with: {name: a}, Note: {other: face}}
- {prefab: card, with: {name: b}, children: [{name: sibling, Note: {other: face}}]})");
    EXPECT_EQ(game.Get<Note>("far").heard, "face of b");
    EXPECT_EQ(game.Get<Note>("a").heard, "face of a");
    EXPECT_EQ(game.Get<Note>("sibling").heard, "face of b");
}

TEST_F(SceneLoaderTest, EachCopyOfAPrefabRefersToItsOwnParts) {
    Load("- {name: maker, Note: {spawns: {prefab: card, with: {name: a}, Note: {other: face}}}}");
    SceneObject& maker = game.Object("maker");
    for (int i = 0; i < 2; ++i) {
        SceneObject& copy = world.loader.Instantiate(maker.Get<Note>()->spawns, &maker);
        EXPECT_EQ(copy.Path(), "maker/a(copy)");
        EXPECT_EQ(copy.Get<Note>()->heard, "face of a");
        // Both copies have the same path, so only the parent's address proves that the link leads
        // into this copy and not into the other.
        EXPECT_EQ(copy.Get<Note>()->other->Object().Parent(), &copy);
    }
}

TEST_F(SceneLoaderTest, SlowWorkHoldsTheSceneBack) {
    Slow::work = {};
    const auto load = Load("- Slow: {}");
    // No number of frames may finish the load while the promise is open; one step after it is
    // settled does.
    game.Step(10);
    EXPECT_EQ(world.SceneName(), "TestScene");
    EXPECT_FALSE(load->isDone);
    EXPECT_LT(load->progress, SceneLoad::kPrepared);

    Slow::work.set_value();
    game.Step();
    EXPECT_EQ(world.SceneName(), "Next");
    EXPECT_TRUE(load->isDone);
}

TEST_F(SceneLoaderTest, FailedWorkFailsTheLoad) {
    Slow::work = {};
    const auto load = Load("- Slow: {}");
    // The message must arrive twice, in the load that the caller holds and as the game's fault.
    Slow::work.set_exception(std::make_exception_ptr(std::runtime_error("no track")));
    game.Step();
    EXPECT_EQ(load->error, "no track");
    EXPECT_EQ(game.TakeFault(), "no track");
    EXPECT_EQ(world.SceneName(), "TestScene");
}

TEST_F(SceneLoaderTest, ALaterLoadSupersedesAWaitingOne) {
    Slow::work = {};
    const auto first = Load("- Slow: {}");
    Load("- name: a", "Later");
    // The first load's work completes only after the second was requested, and must not bring its
    // scene in afterwards.
    Slow::work.set_value();
    game.Step(2);
    EXPECT_THAT(first->error, HasSubstr("superseded"));
    EXPECT_EQ(world.SceneName(), "Later");
}

TEST_F(SceneLoaderTest, ABrokenFileNamesThePlaceAndLeavesTheOldSceneRunning) {
    struct Case {
        std::string lines;  ///< From line 3, within an object named "a".
        std::string place;
        std::string problem;
    };
    const std::string scene = "scenes/Next.yaml:";
    const std::vector<Case> cases{
        {"  Noet: {}", scene + "3", "unknown component 'Noet'"},
        {"  positon: 1", scene + "3", "unknown field 'positon'"},
        {"  Note:\n    size: 1\n    txet: a", scene + "5", "unknown field 'txet'"},
        {"  Note: {size: large}", scene + "3", "'large'"},
        {"  active: maybe", scene + "3", "'maybe'"},
        {"  name: b", scene + "3", "'name' is given twice"},
        {"  Note: {other: nobody}", scene + "3", "unknown object 'nobody'"},
        {"  Note: {other: ''}\n- Note: {}", scene + "3", "unknown object ''"},
        {"  Note: {other: b}\n- name: b", scene + "3", "'b' has no Note"},
        {"  Note:\n    spawns: {Noet: {}}", scene + "4", "'Noet'"},
        {"  tag: $bgi", scene + "3", "unknown parameter 'bgi'"},
        {"  tag: '${big'", scene + "3", "not closed"},
        {"  <<: $big", scene + "3", "'<<'"},
        {"  repeat: -1", scene + "3", "-1"},
        {"  prefab: crad", scene + "3", "unknown prefab 'crad'"},
        {"  prefab: card", scene + "3", "needs the parameter 'name'"},
        {"  prefab: card\n  with: {nmae: a}", scene + "4", "no parameter 'nmae'"},
        {"  prefab: loop", "prefabs/loop.yaml:2", "'loop' contains itself"},
        {"  prefab: nosy\n  repeat: 1", "prefabs/nosy.yaml:2", "unknown parameter 'index'"},
        {"  children: &self [*self]", scene + "3", "nested too deeply"},
        {"  tag: [a}", scene + "3", ""},
    };
    const Ref<Note> old = &game.Get<Note>("old");
    for (const auto& [lines, place, problem] : cases) {
        SCOPED_TRACE(lines);
        // Read before Load, which takes exactly one step: the old scene must run that frame as
        // usual even though the load fails in it.
        const int frames = old->frames;
        const auto load = Load("- name: a\n" + lines);
        EXPECT_TRUE(load->isDone);
        EXPECT_THAT(load->error, testing::AllOf(StartsWith(place + ": "), HasSubstr(problem)));
        EXPECT_EQ(game.TakeFault(), load->error);
        EXPECT_EQ(old->frames, frames + 1);
        EXPECT_THAT(Notes(), ElementsAre("old=,0"));
    }
}

}  // namespace
}  // namespace engine
