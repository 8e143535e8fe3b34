/*
 * Reads a legacy .xls file's own bytes to recover each text cell's full text, including any NUL
 * characters inside it. compoundStream walks the OLE2 compound file's sector tables to pull out
 * the workbook stream. recordsFrom splits that stream into typed, length-prefixed records, and
 * TextReader decodes strings that may span continuation records. xlsWholeTexts first scans the
 * global records for the named sheet's offset and the shared string table, then scans that sheet's
 * records for cells, so the shared strings are collected before any cell index is resolved. Every
 * read is bounds-checked, and a damaged file yields an empty or partial map.
 */
#include "settings/xls_whole_texts.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QtEndian>

#include <optional>

namespace settings {
namespace {

// Little-endian reads that never run past the data: a damaged file gives nothing.
std::optional<quint32> u32At(const QByteArray &data, qsizetype at)
{
    // The bounds are checked before reading, so a negative offset, or one with fewer than 4 bytes
    // after it, gives nullopt instead of reading past the buffer.
    if (at < 0 || at + 4 > data.size())
        return std::nullopt;
    return qFromLittleEndian<quint32>(data.constData() + at);
}

// Same rule as u32At for two bytes.
std::optional<quint16> u16At(const QByteArray &data, qsizetype at)
{
    if (at < 0 || at + 2 > data.size())
        return std::nullopt;
    return qFromLittleEndian<quint16>(data.constData() + at);
}

// Marks the last block of a chain; chain() stops on it.
constexpr quint32 kEndOfChain = 0xFFFFFFFE;

// The stream of that name from an OLE2 compound file.
std::optional<QByteArray> compoundStream(const QByteArray &file, const QList<QString> &names)
{
    static const QByteArray signature = QByteArray::fromHex("D0CF11E0A1B11AE1");
    // A file that does not start with the compound-file signature is rejected before any header
    // field is read.
    if (!file.startsWith(signature))
        return std::nullopt;
    const auto sectorShift = u16At(file, 0x1E), miniShift = u16At(file, 0x20);
    // Sector shifts outside 7..16, or a mini shift larger than the sector shift, are refused,
    // which keeps the shifts below small and the block sizes sane.
    if (!sectorShift || !miniShift || *sectorShift < 7 || *sectorShift > 16 || *miniShift > *sectorShift)
        return std::nullopt;
    const qsizetype sectorSize = qsizetype(1) << *sectorShift;
    const qsizetype miniSize = qsizetype(1) << *miniShift;
    // Sectors follow a 512-byte header, and the count rounds up so a short final sector still
    // counts: shift 9 and a 2000-byte file give (1488 + 511) / 512 = 3 sectors.
    const qsizetype sectorCount = (file.size() - 512 + sectorSize - 1) / sectorSize;
    // Because mid clips, sector(id) returns fewer bytes for a truncated last sector and an empty
    // array past the end.
    auto sector = [&](quint32 id) { return file.mid(512 + qsizetype(id) * sectorSize, sectorSize); };

    // The sector table: its sectors listed in the header, then in the chain of extra lists.
    QList<quint32> fatSectors;
    // Ids at or past the sector count are dropped here, so later reads of the table stay inside
    // the file.
    for (int i = 0; i < 109; ++i) {
        const auto id = u32At(file, 0x4C + i * 4);
        if (id && *id < quint32(sectorCount))
            fatSectors << *id;
    }
    auto extra = u32At(file, 0x44);
    // guard caps the walk at sectorCount steps, so an extra list that links back to itself cannot
    // loop forever.
    for (int guard = 0; extra && *extra < quint32(sectorCount) && guard < sectorCount; ++guard) {
        const QByteArray list = sector(*extra);
        // The strict < leaves out each list's last four bytes, which are read below as the id of
        // the next list.
        for (qsizetype at = 0; at + 4 < list.size(); at += 4)
            if (const auto id = u32At(list, at); id && *id < quint32(sectorCount))
                fatSectors << *id;
        extra = u32At(list, list.size() - 4);
    }
    QList<quint32> fat;
    // Every entry of every table sector is appended in order, so fat[id] is the id that follows
    // sector id in its chain.
    for (quint32 id : fatSectors) {
        const QByteArray entries = sector(id);
        for (qsizetype at = 0; at + 4 <= entries.size(); at += 4)
            fat << *u32At(entries, at);
    }
    // Concatenates the blocks of a chain, stopping at the end marker or once limit bytes are
    // gathered. An id outside the table, or more bytes than the table could address, yields an
    // empty array instead.
    auto chain = [&](quint32 start, const QList<quint32> &table, auto &&block, qsizetype limit) {
        QByteArray out;
        for (quint32 id = start; id != kEndOfChain && out.size() < limit; id = table.at(id)) {
            if (id >= quint32(table.size()))
                return QByteArray(); // a chain that leaves the table: damaged
            out += block(id);
            if (out.size() > qsizetype(table.size()) * sectorSize)
                return QByteArray(); // a chain that loops
        }
        return out;
    };
    const auto directoryStart = u32At(file, 0x30);
    if (!directoryStart)
        return std::nullopt;
    // The directory is read up to the file's size, the most it could hold.
    const QByteArray directory = chain(*directoryStart, fat, sector, file.size());
    const auto miniFatStart = u32At(file, 0x3C);
    const auto cutoff = u32At(file, 0x38);
    QByteArray miniStream;
    QList<quint32> miniFat;
    // Directory entries are 128 bytes each; a trailing fragment is ignored.
    for (qsizetype entry = 0; entry + 128 <= directory.size(); entry += 128) {
        const auto nameBytes = u16At(directory, entry + 0x40);
        const auto start = u32At(directory, entry + 0x74);
        const auto size = u32At(directory, entry + 0x78);
        // Entries with an unreadable field or a name length outside 2..64 bytes are skipped. The
        // length counts a terminating character, hence the minus 2 below.
        if (!nameBytes || !start || !size || *nameBytes < 2 || *nameBytes > 64)
            continue;
        const QString name =
            QString::fromUtf16(reinterpret_cast<const char16_t *>(directory.constData() + entry), (*nameBytes - 2) / 2);
        const int type = quint8(directory.at(entry + 0x42));
        // miniStream and miniFat are filled only when this entry is reached, so a small stream
        // resolves only if it comes after the root in the directory.
        if (type == 5) { // the root: it holds the small streams
            miniStream = chain(*start, fat, sector, *size);
            if (miniFatStart && *miniFatStart != kEndOfChain) {
                const QByteArray table = chain(*miniFatStart, fat, sector, file.size());
                for (qsizetype at = 0; at + 4 <= table.size(); at += 4)
                    miniFat << *u32At(table, at);
            }
            continue;
        }
        // Only stream entries whose name matches one of the wanted names, ignoring case, are
        // returned, and the first match wins.
        if (type != 2 || !names.contains(name, Qt::CaseInsensitive))
            continue;
        // Streams smaller than the header's cutoff live in the mini stream and are addressed in
        // miniSize blocks through miniFat. Larger ones use full sectors through fat. Either result
        // is cut to the stored size, because the last block is padded.
        if (cutoff && *size < *cutoff) {
            auto miniBlock = [&](quint32 id) { return miniStream.mid(qsizetype(id) * miniSize, miniSize); };
            return chain(*start, miniFat, miniBlock, *size).left(*size);
        }
        return chain(*start, fat, sector, *size).left(*size);
    }
    // No matching stream, or a directory that could not be read, gives nothing.
    return std::nullopt;
}

struct Record {
    quint16 type = 0;
    QByteArray data;
};

// Reads the workbook's text records, following a text across the continuation records
// that a long string table is split into.
class TextReader {
public:
    // Holds the parts a text may span (a record followed by its continuations) and a cursor: part_
    // indexes the current part and at_ the byte within it.
    explicit TextReader(QList<QByteArray> parts) : parts_(std::move(parts)) {}

    // Moves across part boundaries; false when the parts run out first.
    bool skip(qsizetype bytes)
    {
        while (bytes > 0) {
            if (!ensure())
                return false;
            const qsizetype step = std::min(bytes, parts_.at(part_).size() - at_);
            at_ += step;
            bytes -= step;
        }
        return true;
    }
    std::optional<quint8> byte()
    {
        if (!ensure())
            return std::nullopt;
        return quint8(parts_.at(part_).at(at_++));
    }
    // Multi-byte values are little-endian and may straddle a part boundary, since each byte goes
    // through byte().
    std::optional<quint16> word()
    {
        const auto low = byte(), high = byte();
        if (!low || !high)
            return std::nullopt;
        return quint16(*low | (*high << 8));
    }
    std::optional<quint32> dword()
    {
        const auto low = word(), high = word();
        if (!low || !high)
            return std::nullopt;
        return quint32(*low) | (quint32(*high) << 16);
    }

    // A text of `count` characters with its option byte; each continuation that splits
    // the characters starts with an option byte of its own.
    std::optional<QString> text(quint16 count)
    {
        // Bit 0x01 of the option byte selects two-byte characters. 0x08 adds a 16-bit count of
        // formatting runs and 0x04 a 32-bit phonetic size; both blocks trail the characters and
        // are skipped after them.
        auto options = byte();
        if (!options)
            return std::nullopt;
        const bool rich = *options & 0x08, phonetic = *options & 0x04;
        const auto runs = rich ? word() : std::optional<quint16>(0);
        const auto phoneticSize = phonetic ? dword() : std::optional<quint32>(0);
        if (!runs || !phoneticSize)
            return std::nullopt;
        QString out;
        bool wide = *options & 0x01;
        while (out.size() < count) {
            if (!ensure())
                return std::nullopt;
            // A new part reached mid-text begins with its own option byte, which may switch the
            // character width. A 3-character wide text with 4 bytes left in its part takes 2
            // characters there, then reads the next part's option byte and, if bit 0x01 is clear,
            // 1 more byte.
            if (at_ == 0 && part_ > 0 && !out.isEmpty()) {
                const auto again = byte();
                if (!again)
                    return std::nullopt;
                wide = *again & 0x01;
            }
            const QByteArray &data = parts_.at(part_);
            while (out.size() < count && at_ + (wide ? 2 : 1) <= data.size()) {
                out += QChar(wide ? char16_t(quint8(data.at(at_)) | (quint8(data.at(at_ + 1)) << 8))
                                  : char16_t(quint8(data.at(at_))));
                at_ += wide ? 2 : 1;
            }
            // Unread bytes left here mean a wide character was split, one byte short of a pair.
            if (out.size() < count && at_ < data.size())
                return std::nullopt; // half a character at the end of a part: damaged
        }
        // Runs take 4 bytes each; skipping them and the phonetic block leaves the cursor at the
        // next text.
        if (!skip(qsizetype(*runs) * 4 + qsizetype(*phoneticSize)))
            return std::nullopt;
        return out;
    }

private:
    // Steps past used-up parts, empty ones included, and reports whether a byte remains.
    bool ensure()
    {
        while (part_ < parts_.size() && at_ >= parts_.at(part_).size()) {
            ++part_;
            at_ = 0;
        }
        return part_ < parts_.size();
    }

    QList<QByteArray> parts_;
    qsizetype part_ = 0;
    qsizetype at_ = 0;
};

// Splits the stream from offset at into records made of a 2-byte type, a 2-byte length and that
// many bytes. A record cut short by the stream's end stops the scan. With oneSubstream, the EOF
// record is kept and ends the list.
QList<Record> recordsFrom(const QByteArray &stream, qsizetype at, bool oneSubstream)
{
    QList<Record> records;
    while (at + 4 <= stream.size()) {
        const quint16 type = *u16At(stream, at), length = *u16At(stream, at + 2);
        if (at + 4 + length > stream.size())
            break;
        records << Record{type, stream.mid(at + 4, length)};
        at += 4 + length;
        if (oneSubstream && type == 0x000A) // EOF of the substream
            break;
    }
    return records;
}

} // namespace

XlsCellTexts xlsWholeTexts(const QString &path, const QString &worksheet)
{
    QFile file(path);
    // A file that cannot be opened gives an empty map, like any unreadable one.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const auto stream = compoundStream(file.readAll(), {QStringLiteral("Workbook"), QStringLiteral("Book")});
    if (!stream)
        return {};

    // The global records: the version, the worksheets and the shared string table.
    const QList<Record> globals = recordsFrom(*stream, 0, true);
    if (globals.isEmpty() || globals.first().type != 0x0809 || u16At(globals.first().data, 0) != quint16(0x0600))
        return {}; // only the Excel 97-2003 form keeps its texts this way
    std::optional<quint32> sheetStart;
    QList<QString> shared;
    for (qsizetype i = 0; i < globals.size(); ++i) {
        const Record &r = globals.at(i);
        // The sheet record holds the sheet's stream offset in its first four bytes and, from byte
        // 6, a one-byte character count followed by the name. Only the first sheet whose name
        // matches is kept.
        if (r.type == 0x0085 && r.data.size() >= 8) { // a sheet: where it starts, its name
            TextReader name({r.data.mid(6)});
            const auto count = name.byte();
            const auto text = count ? name.text(*count) : std::nullopt;
            if (text && text->compare(worksheet, Qt::CaseInsensitive) == 0 && !sheetStart)
                sheetStart = u32At(r.data, 0);
        } else if (r.type == 0x00FC) { // the shared strings and their continuations
            // The strings start at byte 8, and the unique-string count sits at byte 4.
            // Continuation records that follow directly are appended as further parts.
            QList<QByteArray> parts{r.data.mid(8)};
            for (qsizetype j = i + 1; j < globals.size() && globals.at(j).type == 0x003C; ++j)
                parts << globals.at(j).data;
            TextReader reader(parts);
            const auto unique = u32At(r.data, 4);
            for (quint32 s = 0; unique && s < *unique; ++s) {
                const auto count = reader.word();
                const auto text = count ? reader.text(*count) : std::nullopt;
                // Reading stops at the first string that cannot be decoded, so later cells whose
                // index points past it are left out rather than given a wrong string.
                if (!text)
                    break;
                shared << *text;
            }
        }
    }
    if (!sheetStart)
        return {};

    XlsCellTexts texts;
    for (const Record &r : recordsFrom(*stream, *sheetStart, true)) {
        // Every cell record starts with its row and column; records too short to hold them are
        // skipped.
        const auto row = u16At(r.data, 0), column = u16At(r.data, 2);
        if (!row || !column)
            continue;
        if (r.type == 0x00FD) { // a cell holding a shared string
            const auto index = u32At(r.data, 6);
            if (index && *index < quint32(shared.size()))
                texts.insert({*row, *column}, shared.at(*index));
        } else if (r.type == 0x0204 || r.type == 0x00D6) { // a cell holding its own text
            // Its text starts at byte 6 with a 16-bit character count.
            TextReader reader({r.data.mid(6)});
            const auto count = reader.word();
            if (const auto text = count ? reader.text(*count) : std::nullopt)
                texts.insert({*row, *column}, *text);
        }
    }
    return texts;
}

} // namespace settings
