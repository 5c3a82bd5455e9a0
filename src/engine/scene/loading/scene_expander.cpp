/*
 * Turns a scene or prefab file into plain data, with its prefabs, parameters, conditions and
 * repeats worked out. Expand walks the data and chooses by kind: texts have their parameters
 * filled in, maps in a list may be dropped or repeated, and a map may pull in a prefab, whose file
 * is expanded in turn. The scope passed down decides what a name means at each spot. An Expander
 * reads the theme first, since scenes and prefabs alike look names up in it.
 */
#include "engine/scene/loading/scene_expander.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "engine/core/field_reader.h"

namespace engine {
namespace {

using Kind = DataNode::Kind;

constexpr std::string_view kThemeFile = "theme.yaml";
constexpr int kMaxPrefabDepth = 16;
constexpr int kMaxRepeat = 1000;

/// The values that `$name` can stand for at some place in a file.
struct Scope {
    // The innermost scope wins, so a repeated row's cell hides a prefab's parameter, which hides a
    // theme value of the same name. The theme has no outer scope, so a name missing there too is
    // an error at the place of use.
    const DataNode& Lookup(std::string_view name, const DataNode& usedAt) const {
        if (const auto found = values.find(name); found != values.end()) return found->second;
        if (!outer) usedAt.Fail(fmt::format("unknown parameter '{}'", name));
        return outer->Lookup(name, usedAt);
    }

    const Scope* outer = nullptr;
    std::map<std::string, DataNode, std::less<>> values;
};

/// Lays `top` over `base`: maps merge field by field, children are appended, anything else is replaced.
DataNode Merge(const DataNode& base, const DataNode& top) {
    if (!base.Is(Kind::Map) || !top.Is(Kind::Map)) return top;

    std::vector<DataEntry> merged(base.Entries().begin(), base.Entries().end());
    for (const DataEntry& entry : top.Entries()) {
        const auto existing = std::ranges::find(merged, entry.Name(), &DataEntry::Name);
        if (existing == merged.end()) {
            merged.push_back(entry);
        } else if (entry.Name() == "children") {
            std::vector<DataNode> children(existing->value.Items().begin(), existing->value.Items().end());
            std::ranges::copy(entry.value.Items(), std::back_inserter(children));
            existing->value = entry.value.WithItems(std::move(children));
        } else {
            existing->value = Merge(existing->value, entry.value);
        }
    }
    return top.WithEntries(std::move(merged));
}

/// "$name" becomes that value, of any kind; "${name}" inside a text becomes its text.
DataNode Substitute(const DataNode& node, const Scope& scope) {
    std::string_view rest = node.Text();
    if (rest.find('$') == std::string_view::npos) return node;
    // A lone $, or one further in without a brace, is ordinary text: "costs $5" passes unchanged,
    // but "$5" looks up a parameter named 5.
    if (rest.size() > 1 && rest[0] == '$' && rest[1] != '{') return scope.Lookup(rest.substr(1), node);

    std::string text;
    // With n as 2 and m as 5, "${n} of ${m}" first yields "2" and leaves " of ${m}", then yields
    // "2 of 5" and leaves nothing. Filled-in text is not searched again.
    for (std::size_t open = 0; (open = rest.find("${")) != std::string_view::npos;) {
        const std::size_t close = rest.find('}', open);
        if (close == std::string_view::npos) node.Fail("a '${' is not closed");
        text += rest.substr(0, open);
        text += scope.Lookup(rest.substr(open + 2, close - open - 2), node).Text();
        rest.remove_prefix(close + 1);
    }
    return node.WithText(text.append(rest));
}

/// A condition holds unless it is false or empty.
bool Holds(const DataNode& condition) {
    // So the texts "0" and "no" hold.
    if (condition.Is(Kind::Text)) return !condition.Text().empty() && condition.Text() != "false";
    return condition.Is(Kind::List) ? !condition.Items().empty() : !condition.Entries().empty();
}

class Expander {
public:
    explicit Expander(const Assets& assets) : assets(assets) {
        const DataNode file = assets.ReadData(kThemeFile);
        // Stored one at a time, so a theme value can use those above it in the file but not those
        // below.
        for (const DataEntry& entry : file.Entries()) theme.values[entry.Name()] = Expand(entry.value, theme);
    }

    DataNode Scene(std::string_view name) {
        FieldReader file(assets.ReadData(fmt::format("scenes/{}.yaml", name)));
        const DataNode& objects = file.TakeRequired("objects");
        file.Finish();
        return Expand(objects, theme);
    }

    /// `name` is where to complain about the use of the prefab.
    DataNode Prefab(const DataNode& name, const DataNode& arguments) {
        // Counts the prefabs being expanded inside one another: 16 are allowed and the 17th fails,
        // which stops a prefab that uses itself from recursing for ever.
        if (++depth > kMaxPrefabDepth) name.Fail(fmt::format("prefab '{}' contains itself", name.Text()));

        FieldReader file(PrefabFile(name));
        DataNode parameters;
        file.Read("parameters", parameters);
        const DataNode& object = file.TakeRequired("object");
        file.Finish();

        DataNode result = Expand(object, Bind(name, parameters, arguments));
        --depth;
        return result;
    }

private:
    const DataNode& PrefabFile(const DataNode& name) {
        // Each file is read once per Expander. A map's elements stay in place as others are added,
        // so the returned reference survives the lookups of nested prefabs.
        const auto [cached, isNew] = prefabFiles.try_emplace(name.Text());
        if (isNew) {
            const std::string file = fmt::format("prefabs/{}.yaml", name.Text());
            if (!assets.Has(file)) name.Fail(fmt::format("unknown prefab '{}'", name.Text()));
            cached->second = assets.ReadData(file);
        }
        return cached->second;
    }

    /// A prefab sees the theme and its own parameters, never those of the file that uses it.
    Scope Bind(const DataNode& name, const DataNode& parameters, const DataNode& arguments) {
        for (const DataEntry& argument : arguments.Entries()) {
            if (parameters.Find(argument.Name())) continue;
            argument.key.Fail(fmt::format("prefab '{}' has no parameter '{}'", name.Text(), argument.Name()));
        }

        Scope scope{&theme};
        for (const DataEntry& parameter : parameters.Entries()) {
            const DataNode* argument = arguments.Find(parameter.Name());
            // A null default marks a parameter that must be given.
            if (!argument && parameter.value.Is(Kind::Null)) {
                name.Fail(fmt::format("prefab '{}' needs the parameter '{}'", name.Text(), parameter.Name()));
            }
            // Arguments arrive already expanded in the scope of the file that uses the prefab. A
            // default is expanded here, where the parameters above it are known: if size defaults
            // to 2 and label to "box ${size}", passing 5 for size makes the label "box 5".
            DataNode value = argument ? *argument : Expand(parameter.value, scope);
            scope.values[parameter.Name()] = std::move(value);
        }
        return scope;
    }

    DataNode Expand(const DataNode& node, const Scope& scope) {
        if (node.Is(Kind::Text)) return Substitute(node, scope);
        if (node.Is(Kind::Map)) return ExpandMap(node, scope, false);
        if (node.Is(Kind::Null)) return node;

        std::vector<DataNode> items;
        for (const DataNode& item : node.Items()) {
            // Repeats and conditions work on maps that are list items; in a map elsewhere, those
            // keys are ordinary fields.
            if (item.Is(Kind::Map)) {
                AppendRepeated(item, scope, items);
            } else {
                items.push_back(Expand(item, scope));
            }
        }
        return node.WithItems(std::move(items));
    }

    void AppendRepeated(const DataNode& item, const Scope& scope, std::vector<DataNode>& items) {
        const DataNode* repeat = item.Find("repeat");
        const DataNode* condition = item.Find("if");
        const DataNode* veto = item.Find("unless");
        const auto append = [&](const Scope& inner) {
            // Both tests run once per pass and before the item is expanded, so they can use
            // $index, and the parameters and prefabs of a dropped item are not looked up.
            if (veto && Holds(Expand(*veto, inner))) return;
            if (!condition || Holds(Expand(*condition, inner))) items.push_back(ExpandMap(item, inner, true));
        };
        if (!repeat) return append(scope);

        // Either a number or a list of rows. The rows are expanded like any list, so a row can
        // have a condition of its own.
        const DataNode rows = Expand(*repeat, scope);
        const int count = rows.Is(Kind::Text) ? rows.As<int>() : static_cast<int>(rows.Items().size());
        if (count < 0 || count > kMaxRepeat) repeat->Fail(fmt::format("cannot repeat {} times", count));

        for (int i = 0; i < count; ++i) {
            Scope inner{&scope};
            // A repeat of 3 gives $index 0, 1, 2 and $number 1, 2, 3. A row's cells are stored
            // after these and replace them if they share a name.
            inner.values["index"] = repeat->WithText(std::to_string(i));
            inner.values["number"] = repeat->WithText(std::to_string(i + 1));
            if (rows.Is(Kind::List)) {
                for (const DataEntry& cell : rows.Items()[i].Entries())
                    inner.values[cell.Name()] = cell.value;
            }
            append(inner);
        }
    }

    DataNode ExpandMap(const DataNode& node, const Scope& scope, bool isListItem) {
        const DataNode* prefab = node.Find("prefab");
        DataNode base;
        DataNode arguments;
        std::vector<DataEntry> own;
        for (const DataEntry& entry : node.Entries()) {
            const std::string& key = entry.Name();
            if (key == "prefab" || (isListItem && (key == "repeat" || key == "if" || key == "unless")))
                continue;

            DataNode value = Expand(entry.value, scope);
            // Kept aside until the loop ends, so the place of this key among the others does not
            // matter.
            if (key == "<<") {
                if (!value.Is(Kind::Map)) entry.key.Fail("'<<' takes named fields");
                base = std::move(value);
            } else if (key == "with" && prefab) {
                arguments = std::move(value);
            } else {
                own.push_back({entry.key, std::move(value)});
            }
        }

        // Three layers, weakest first: the prefab, then the << fields, then the map's own. If the
        // prefab has tag a and scale 1, << has tag b and scale 2, and the map has tag c, the
        // result has tag c and scale 2.
        const DataNode result = Merge(base, node.WithEntries(std::move(own)));
        return prefab ? Merge(Prefab(Expand(*prefab, scope), arguments), result) : result;
    }

    const Assets& assets;
    Scope theme;
    std::map<std::string, DataNode> prefabFiles;
    int depth = 0;
};

}  // namespace

DataNode ExpandScene(const Assets& assets, std::string_view name) { return Expander(assets).Scene(name); }

DataNode ExpandPrefab(const Assets& assets, std::string_view name) {
    // No arguments are given, so a prefab with a required parameter fails here.
    return Expander(assets).Prefab(DataNode().WithText(std::string(name)), DataNode());
}

}  // namespace engine
