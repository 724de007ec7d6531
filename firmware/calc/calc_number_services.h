#pragma once
// Fills the numbers' table of what they ask of the modules above them (the
// normal distribution, the list and matrix commands, the examination mode's
// unit switch, the busy indicator, the statistics results). Called from the
// start-up list and by the tools and tests that run the numbers alone.
void calc_install_number_services();
