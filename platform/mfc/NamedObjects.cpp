/*
 * Builds shared memory blocks and auto-reset events on POSIX shared memory and named semaphores.
 * Both OpenOrCreate methods check the name, open or create the object, and accept it only when its
 * file entry is a regular file owned by the effective user. Only then is the member set that the
 * other methods test, so a failed open leaves the object closed. Destructors release this
 * process's mapping or semaphore but leave the name in place until Remove is called.
 */
#include "platform/mfc/NamedObjects.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <semaphore.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NamedObjects {

namespace {

constexpr mode_t kOwnerOnly = 0600;

std::string ObjectName(const std::string& name) { return "/" + name; }

// An object another user made could be read or answered by that user.
bool OwnedByUs(const struct stat& st) { return st.st_uid == geteuid(); }

// sem_timedwait wants an absolute CLOCK_REALTIME time with less than 1000000000 ns. With 1500 ms
// at 10.7 s, the sum is 11 s and 1200000000 ns, which the carry turns into 12 s and 200000000 ns.
timespec Deadline(int ms)
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    ts.tv_sec += ms / 1000;
    ts.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
    if (ts.tv_nsec >= 1000000000L) {
        ts.tv_sec += 1;
        ts.tv_nsec -= 1000000000L;
    }
    return ts;
}

} // namespace

bool IsValidName(const std::string& name)
{
    if (name.empty() || name.size() > 200 || name == "." || name == "..") return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

SharedBlock::~SharedBlock()
{
    if (m_data) munmap(m_data, m_size);
}

bool SharedBlock::OpenOrCreate(const std::string& name, size_t size)
{
    if (m_data || !IsValidName(name) || size == 0) return false;
    const std::string object = ObjectName(name);
    bool created = false;
    // O_EXCL tells a new block from an existing one: only a new one is given its size, and only a
    // new one is unlinked again on failure.
    int fd = shm_open(object.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, kOwnerOnly);
    if (fd >= 0) {
        created = true;
    } else if (errno == EEXIST) {
        fd = shm_open(object.c_str(), O_RDWR | O_NOFOLLOW, 0);
    }
    if (fd < 0) return false;
    struct stat st {};
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && OwnedByUs(st);
    if (ok && created) ok = ftruncate(fd, static_cast<off_t>(size)) == 0;
    else if (ok) ok = st.st_size == static_cast<off_t>(size);
    void* data = ok ? mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0) : MAP_FAILED;
    // The mapping outlives the descriptor, so it can be closed whether or not mmap succeeded.
    close(fd);
    if (data == MAP_FAILED) {
        if (created) shm_unlink(object.c_str());
        return false;
    }
    m_data = static_cast<std::uint8_t*>(data);
    m_size = size;
    return true;
}

void SharedBlock::Remove(const std::string& name)
{
    if (IsValidName(name)) shm_unlink(ObjectName(name).c_str());
}

Event::~Event()
{
    if (m_sem) sem_close(static_cast<sem_t*>(m_sem));
}

bool Event::OpenOrCreate(const std::string& name)
{
    if (m_sem || !IsValidName(name)) return false;
    const std::string object = ObjectName(name);
    // The starting count 0 applies only when the semaphore is created; an existing one keeps its
    // state.
    sem_t* sem = sem_open(object.c_str(), O_CREAT, kOwnerOnly, 0);
    if (sem == SEM_FAILED) return false;
    // Named semaphores live as files of the shared-memory file system; its
    // entry says whose the semaphore is.
    struct stat st {};
    const std::string path = "/dev/shm/sem." + name;
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !OwnedByUs(st)) {
        sem_close(sem);
        return false;
    }
    m_sem = sem;
    return true;
}

void Event::Set()
{
    if (!m_sem) return;
    auto* sem = static_cast<sem_t*>(m_sem);
    int value = 0;
    // After two Sets in a row the count is still 1, so one Wait brings it back to 0.
    if (sem_getvalue(sem, &value) == 0 && value > 0) return;
    sem_post(sem);
}

void Event::Reset()
{
    if (!m_sem) return;
    while (sem_trywait(static_cast<sem_t*>(m_sem)) == 0) {
    }
}

bool Event::Wait(int ms)
{
    if (!m_sem) return false;
    auto* sem = static_cast<sem_t*>(m_sem);
    int rc = 0;
    if (ms < 0) {
        do rc = sem_wait(sem);
        while (rc != 0 && errno == EINTR);
    } else {
        // The deadline is fixed once, so a wait restarted after a signal does not run longer than
        // `ms`.
        const timespec deadline = Deadline(ms);
        do rc = sem_timedwait(sem, &deadline);
        while (rc != 0 && errno == EINTR);
    }
    return rc == 0;
}

void Event::Remove(const std::string& name)
{
    if (IsValidName(name)) sem_unlink(ObjectName(name).c_str());
}

} // namespace NamedObjects
