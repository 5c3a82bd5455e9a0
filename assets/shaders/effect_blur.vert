#version 300 es

#include "common/area.vert"
