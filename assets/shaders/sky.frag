#version 300 es
#include "common/tinted.frag"
