/*
 * Builds a material from a scene node: the named fields first, then a property from each entry
 * whose name begins with an underscore.
 */
#include "engine/render/material.h"

#include "engine/core/field_reader.h"

namespace engine {
namespace {

// The type chosen here must be the one asked of `Material::Get`, which otherwise returns its
// fallback: 1 becomes a float, "#ffffff" a `Color` and [1, 0, 0, 1] a `Vec4`, never a colour.
Material::Property PropertyFrom(const DataNode& node) {
    if (node.Is(DataNode::Kind::List)) {
        if (node.Items().size() == 4) return node.As<Vec4>();
        return node.As<Color>();
    }
    if (node.Text().starts_with('#')) return node.As<Color>();
    return node.As<float>();
}

}  // namespace

void Decode(const DataNode& node, MaterialPtr& out) {
    using Blend = Material::Blend;
    // A new object each time, so fields left out have the defaults of `Material`.
    out = std::make_shared<Material>();
    FieldReader fields(node);
    fields.Read("shader", out->shader);
    fields.Read("doubleSided", out->doubleSided);
    fields.Read("order", out->order);
    if (const DataNode* word = fields.Take("blend")) {
        out->blend = Choose<Blend>(
            *word, {{"opaque", Blend::Opaque}, {"alpha", Blend::Alpha}, {"additive", Blend::Additive}});
    }
    for (const DataEntry& entry : node.Entries()) {
        if (entry.Name().starts_with('_')) out->Set(entry.Name(), PropertyFrom(*fields.Take(entry.Name())));
    }
    fields.Finish();
}

}  // namespace engine
