// The entry of the link checks: a layer's library linked whole, with only the layers below it,
// must leave no symbol undefined. Nothing runs.
int main() {
  return 0;
}
