#pragma once
// The page browser and the continue-or-reset dialog open a picture the same
// way: the colouring scene replaces the running scene at once.
void openColouringScene(int pack, int picture);
