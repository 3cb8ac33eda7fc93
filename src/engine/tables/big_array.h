#pragma once
// An array of hundreds of megabytes for building the tables, read at random: its memory is
// asked for in huge pages where the system has them, so that a random read rarely misses in
// the translation of addresses as well as in the cache. Not set to zero.

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace grubix {

template <typename T> class BigArray {
  public:
    explicit BigArray(uint64_t count) : bytes_(count * sizeof(T)) {
        if (bytes_ == 0) return;
        void* memory =
            ::mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) throw std::bad_alloc();
        ::madvise(memory, bytes_, MADV_HUGEPAGE);
        data_ = static_cast<T*>(memory);
    }
    ~BigArray() {
        if (data_ != nullptr) ::munmap(data_, bytes_);
    }
    BigArray(const BigArray&) = delete;
    BigArray& operator=(const BigArray&) = delete;

    T* get() const { return data_; }
    T& operator[](uint64_t i) const { return data_[i]; }

  private:
    uint64_t bytes_;
    T* data_ = nullptr;
};

} // namespace grubix
