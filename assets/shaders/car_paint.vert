#version 300 es
#include "common/glossy.vert"
