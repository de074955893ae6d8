// Stages on several threads at once, sharing cost properties and drawing types: each thread
// creates, fills, reads, replaces, clones, copies and destroys stages of its own, while the
// properties and drawing types they hold are the same objects on every thread, and clones
// made on one thread are released on another. Run under ThreadSanitizer by `make test-tsan`;
// a share count that is not atomic, or a stage that writes into what it shares, shows as a
// data race there, and as a wrong count or a leak here.
//
// Each stage stays on one thread, as the library asks; only the shared pointers cross.

#include <VEXLOUtils/DrawingStage.h>
#include <VEXLOUtils/Stage.h>

#include <VEXLOData/CostDriverEnum.h>
#include <VEXLOData/CostProperty.h>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using VEXLOUtils::DrawingStage;
using VEXLOUtils::Stage;
using VEXLOData::CostDriverEnum;
using VEXLOData::CostProperty;

namespace {

using PropertyPtr = boost::shared_ptr<CostProperty>;
using DriverPtr = boost::shared_ptr<CostDriverEnum>;

/// Counts, across threads, the clone() calls made on it and on its copies.
class CountingProperty : public CostProperty
{
public:
    CountingProperty(std::string name, double value, std::atomic<int>* clones)
        : CostProperty(std::move(name), value)
        , m_clones(clones)
    {
    }

    PropertyPtr clone() const override
    {
        m_clones->fetch_add(1, std::memory_order_relaxed);
        return boost::make_shared<CountingProperty>(*this);
    }

private:
    std::atomic<int>* m_clones;
};

/// Clones handed from one thread to another, so that their last share goes elsewhere.
class Exchange
{
public:
    void put(PropertyPtr property)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_properties.push_back(std::move(property));
    }

    PropertyPtr take()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_properties.empty())
            return {};
        PropertyPtr property = std::move(m_properties.front());
        m_properties.erase(m_properties.begin());
        return property;
    }

    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_properties.clear();
    }

private:
    std::mutex m_mutex;
    std::vector<PropertyPtr> m_properties;
};

constexpr int threadCount = 4;
constexpr int sharingRounds = 2000;

struct Shared
{
    std::atomic<int> clones{0};
    std::vector<PropertyPtr> properties;
    std::vector<DriverPtr> drawingTypes;
    Exchange exchange;
    std::atomic<int> waiting{threadCount};
    std::atomic<int> failures{0};
    std::atomic<int> firstFailedLine{0};
};

void check(Shared& shared, bool ok, int line)
{
    if (ok)
        return;
    shared.failures.fetch_add(1, std::memory_order_relaxed);
    int none = 0;
    shared.firstFailedLine.compare_exchange_strong(none, line);
}

// One thread's work. Checks count failures and keep the first line that failed, instead of
// calling gtest's assertions, which are thread-safe only where gtest has pthreads.
void work(Shared& shared, int thread)
{
    // All threads start together, so that their rounds overlap.
    shared.waiting.fetch_sub(1);
    while (shared.waiting.load() > 0)
        std::this_thread::yield();

    const std::size_t propertyCount = shared.properties.size();
    const std::size_t driverCount = shared.drawingTypes.size();
    for (int round = 0; round < sharingRounds; ++round) {
        const std::size_t pick = static_cast<std::size_t>(thread + round);
        const PropertyPtr& first = shared.properties[pick % propertyCount];
        const PropertyPtr& second = shared.properties[(pick + 1) % propertyCount];
        const DriverPtr& drawingType = shared.drawingTypes[pick % driverCount];
        const bool drawing = round % 2 == 1;
        const std::string number = std::to_string(round % 1000);
        const std::string label = "OP" + number;

        Stage* stage = drawing ? new DrawingStage(label, drawingType) : new Stage(label);
        stage->AddCostProperty(first);
        stage->AddCostProperty(PropertyPtr());
        stage->AddCostProperty(second);
        // A clone another thread made, whose last share may end here.
        PropertyPtr foreign = shared.exchange.take();
        const bool hasForeign = static_cast<bool>(foreign);
        if (hasForeign)
            stage->AddCostProperty(std::move(foreign));
        const int entries = hasForeign ? 4 : 3;

        // Reading: the entries are the shared objects themselves.
        check(shared, stage->CostPropertyCount() == entries, __LINE__);
        check(shared, stage->CostPropertyAt(0) == first && stage->CostPropertyAt(0)->value() == first->value(), __LINE__);
        check(shared, !stage->CostPropertyAt(1), __LINE__);
        check(shared, stage->CostPropertyAt(2)->name() == second->name(), __LINE__);
        check(shared, !stage->CostPropertyAt(entries), __LINE__);

        // Replacing an entry releases one share of the old property and takes one of the new.
        stage->SetCostPropertyAt(0, second);
        stage->SetCostPropertyAt(2, first);
        check(shared, stage->CostPropertyAt(0) == second && stage->CostPropertyAt(2) == first, __LINE__);

        if (drawing) {
            auto* drawingStage = static_cast<DrawingStage*>(stage);
            check(shared, drawingStage->DrawingTypeValue() == drawingType->getValue(), __LINE__);
            check(shared, drawingStage->DrawingTypeString() == drawingType->getString(), __LINE__);
            const DriverPtr& next = shared.drawingTypes[(pick + 1) % driverCount];
            drawingStage->SetDrawingType(next);
            check(shared, drawingStage->DrawingTypeValue() == next->getValue(), __LINE__);
        }

        // Cloning calls clone() on every non-empty entry, concurrently on the shared ones.
        const boost::shared_ptr<Stage> copy = stage->clone();
        check(shared, copy->Label() == "OP  " + number, __LINE__); // normalised once more
        check(shared, copy->CostPropertyCount() == entries, __LINE__);
        check(shared, copy->CostPropertyAt(0) && copy->CostPropertyAt(0) != second
                  && copy->CostPropertyAt(0)->value() == second->value(), __LINE__);
        check(shared, !copy->CostPropertyAt(1), __LINE__);
        shared.exchange.put(copy->CostPropertyAt(2));

        // Copying onto a drawing stage appends after its own entries and keeps its drawing type.
        const boost::shared_ptr<Stage> target = boost::make_shared<DrawingStage>("T1", drawingType);
        target->AddCostProperty(first);
        stage->copyTo(target);
        check(shared, target->CostPropertyCount() == 1 + entries, __LINE__);
        check(shared, static_cast<DrawingStage&>(*target).DrawingTypeValue() == drawingType->getValue(), __LINE__);

        // Destroyed through each of the ways a host has.
        switch (round % 3) {
        case 0:
            delete static_cast<QObject*>(stage);
            break;
        case 1:
            delete stage;
            break;
        default: {
            boost::shared_ptr<Stage> owner(stage);
            owner.reset();
            break;
        }
        }
    }
}

TEST(StageThreads, StagesOnSeveralThreadsShareCostPropertiesAndDrawingTypes)
{
    Shared shared;
    for (int i = 0; i < 3; ++i)
        shared.properties.push_back(
            boost::make_shared<CountingProperty>("property " + std::to_string(i), 10.0 * i, &shared.clones));
    for (int i = 0; i < 2; ++i)
        shared.drawingTypes.push_back(boost::make_shared<CostDriverEnum>(1.5 + i, "drawing type " + std::to_string(i)));
    std::vector<boost::weak_ptr<CostProperty>> sharedWatch(shared.properties.begin(), shared.properties.end());

    std::vector<std::thread> threads;
    for (int thread = 0; thread < threadCount; ++thread)
        threads.emplace_back(work, std::ref(shared), thread);
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(0, shared.failures.load()) << "first failed check on line " << shared.firstFailedLine.load();

    // Every share the stages took has been released: the test holds the only one left.
    for (const PropertyPtr& property : shared.properties)
        EXPECT_EQ(1, property.use_count()) << property->name();
    for (const DriverPtr& drawingType : shared.drawingTypes)
        EXPECT_EQ(1, drawingType.use_count()) << drawingType->getString();

    // clone() once per non-empty entry of each clone and each copyTo: 2 shared entries and
    // possibly a foreign one, twice per round.
    const int clones = shared.clones.load();
    EXPECT_GE(clones, threadCount * sharingRounds * 2 * 2);
    EXPECT_LE(clones, threadCount * sharingRounds * 3 * 2);

    // The clones still waiting in the exchange are the last copies alive.
    shared.exchange.clear();
    shared.properties.clear();
    for (const auto& watch : sharedWatch)
        EXPECT_TRUE(watch.expired());
}

} // namespace
