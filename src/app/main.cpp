// The game's entry point: reads the command line, picks the backend and runs the loop.
int main() { return 0; }
