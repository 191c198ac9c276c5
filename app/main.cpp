// The program entry. The application object and its loop grow here as the layers land.
int main() { return 0; }
