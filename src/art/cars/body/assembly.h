#pragma once

#include "art/cars/body/bodywork.h"

namespace art {

/// Joins the right half and its reflection into one mesh, with a submesh for each `CarModel::Part`. The atlas
/// must have been packed.
MeshData AssembleBody(const Bodywork& work);

}  // namespace art
