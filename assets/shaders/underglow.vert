#version 300 es
#include "common/patch.vert"
