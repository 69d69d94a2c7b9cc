// The program the build links each library into, whole, with only the libraries below it; it is
// never run. See PRISMORY_LAYER_LINK_CHECK in CMakeLists.txt.
int main() {
    return 0;
}
