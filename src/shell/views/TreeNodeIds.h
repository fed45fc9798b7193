// The internal id a tree model gives the index of one of its nodes, and the node back from it.
// A view keeps a hash of persistent indexes (one per expanded row) whose hash is the node's
// pointer plus its row, and uses the low bits to pick a bucket. Heap nodes of one size lie a
// fixed stride apart, so their pointers share the low bits and crowd a few buckets: opening
// thousands of rows then probes long runs. The id is the pointer turned so that its varying
// middle bits come low; turning it back gives the node.
#pragma once

#include <QtGlobal>

#include <bit>

namespace quillon {

inline constexpr int kNodeIdTurn = 6;

template <class Node>
quintptr NodeId(const Node *node) {
  return std::rotr(reinterpret_cast<quintptr>(node), kNodeIdTurn);
}

template <class Node>
Node *NodeOfId(quintptr id) {
  return reinterpret_cast<Node *>(std::rotl(id, kNodeIdTurn));
}

}  // namespace quillon
