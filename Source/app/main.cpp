// The program's entry point. Until the application shell is in place the program only starts
// and ends cleanly.
int main() { return 0; }
