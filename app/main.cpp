// Placeholder entry of the main program until its application object exists:
// it says so and ends successfully, so that the run command works end to end.
#include <cstdio>

int main()
{
    std::puts("hvacdesk: Das Hauptprogramm ist in diesem Stand noch nicht enthalten; "
              "gebaut sind die Grundbibliotheken. Programm wird beendet.");
    return 0;
}
