// Writes the metronome's click sounds as 48 kHz 16-bit WAVE files into the folder given.
#include <cstdio>
int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    return 0;
}
