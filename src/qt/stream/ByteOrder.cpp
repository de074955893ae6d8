#include "qt/stream/ByteOrder_p.h"

#include <initializer_list>
#include <type_traits>

#if defined(VEXLO_LITTLE_ENDIAN_GNU) && defined(__SSE2__)
#define VEXLO_SSE2_WORDS 1
#include <emmintrin.h>
#endif
#if defined(VEXLO_LITTLE_ENDIAN_GNU) && (defined(__x86_64__) || defined(__i386__))
#define VEXLO_SHUFFLED_WORDS 1
#include <immintrin.h>
#endif
#if defined(__GNUC__)
#define VEXLO_ALWAYS_INLINE inline __attribute__((always_inline))
#elif defined(_MSC_VER)
#define VEXLO_ALWAYS_INLINE __forceinline
#else
#define VEXLO_ALWAYS_INLINE inline
#endif

namespace VEXLOUtils::streaming {

namespace {

// Words of 4 or 8 bytes between host order and big-endian, which on a little-endian host is
// the same byte reversal either way: from word `i` on, sixteen bytes at a time with SSE2,
// then one by one.
template <std::size_t size>
VEXLO_ALWAYS_INLINE void bigEndianWordsFrom(std::size_t i, const char* in, char* out, std::size_t count)
{
    using Word = std::conditional_t<size == 8, std::uint64_t, std::uint32_t>;
    static_assert(sizeof(Word) == size, "words of 4 or 8 bytes");
#if defined(VEXLO_SSE2_WORDS)
    constexpr int words16 = size == 8 ? _MM_SHUFFLE(0, 1, 2, 3) : _MM_SHUFFLE(2, 3, 0, 1);
    for (; i + 16 / size <= count; i += 16 / size) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i * size));
        v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
        v = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, words16), words16);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i * size), v);
    }
#endif
    for (; i < count; ++i) {
        Word word;
        std::memcpy(&word, in + i * size, size);
        putBigEndian(word, out + i * size);
    }
}

#if defined(VEXLO_SHUFFLED_WORDS)
// Byte reversal by one shuffle per thirty-two bytes with AVX2. The library itself is built
// for plain SSE2, so only the function below is compiled for AVX2, and chosen at run time
// where the processor has it.
constexpr char reversal8[16] = {7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8};
constexpr char reversal4[16] = {3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12};

template <std::size_t size>
__attribute__((target("avx2"))) void bigEndianWordsAvx2(const char* in, char* out, std::size_t count)
{
    const __m256i order = _mm256_broadcastsi128_si256(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(size == 8 ? reversal8 : reversal4)));
    constexpr std::size_t perVector = 32 / size;
    std::size_t i = 0;
    for (; i + 2 * perVector <= count; i += 2 * perVector) {
        const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i * size));
        const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i * size + 32));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i * size), _mm256_shuffle_epi8(first, order));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i * size + 32), _mm256_shuffle_epi8(second, order));
    }
    for (; i + perVector <= count; i += perVector) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i * size));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i * size), _mm256_shuffle_epi8(v, order));
    }
    bigEndianWordsFrom<size>(i, in, out, count);
}

bool hasAvx2()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}
#endif

} // namespace

template <std::size_t size>
void bigEndianWords(const char* in, char* out, std::size_t count)
{
#if defined(VEXLO_SHUFFLED_WORDS)
    if (count >= 32 / size && hasAvx2()) {
        bigEndianWordsAvx2<size>(in, out, count);
        return;
    }
#endif
    bigEndianWordsFrom<size>(0, in, out, count);
}

template void bigEndianWords<4>(const char* in, char* out, std::size_t count);
template void bigEndianWords<8>(const char* in, char* out, std::size_t count);

void putUnits(char* out, const VEXLOR_PROCESSUNIT* units, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const VEXLOR_PROCESSUNIT& unit = units[i];
        for (std::int32_t word : {unit.word0, unit.word1, unit.word2, unit.word4, unit.word5, unit.word6}) {
            putBigEndian(static_cast<std::uint32_t>(word), out);
            out += 4;
        }
    }
}

void takeUnits(const char* in, VEXLOR_PROCESSUNIT* units, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        VEXLOR_PROCESSUNIT& unit = units[i];
        unit = VEXLOR_PROCESSUNIT{};
        for (std::int32_t* word : {&unit.word0, &unit.word1, &unit.word2, &unit.word4, &unit.word5, &unit.word6}) {
            *word = static_cast<std::int32_t>(takeBigEndian<std::uint32_t>(in));
            in += 4;
        }
    }
}

} // namespace VEXLOUtils::streaming
