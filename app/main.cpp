#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    std::printf("usage: qx5 [run FILE.QX5 | screenshot | author] [--data-dir DIR]\n");
    return 0;
}
