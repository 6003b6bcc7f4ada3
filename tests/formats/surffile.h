#pragma once
// Builds surface files byte by byte for the reader tests and remembers where
// each keyword line and data block lies, so that truncation tests know what
// a prefix of the file still holds.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <cstring>
#include <vector>

namespace orvix::test {

class SurfFile {
public:
    struct Section {
        bool vertices;
        int count;
        int countTextStart;  // first byte after the keyword and its blank
        int dataEnd;         // first byte after the data block
    };

    SurfFile &text(const QByteArray &bytes)
    {
        data += bytes;
        return *this;
    }

    // "Vertices n" and n big-endian float triples.
    SurfFile &vertices(const std::vector<float> &xyz)
    {
        const int start = keyword("Vertices", int(xyz.size() / 3));
        for (float v : xyz) {
            quint32 bits;
            std::memcpy(&bits, &v, sizeof bits);
            appendBigEndian(bits);
        }
        sections.push_back({true, int(xyz.size() / 3), start, int(data.size())});
        return *this;
    }

    // "Triangles n" and n big-endian corner triples, numbered from 1.
    SurfFile &triangles(const std::vector<int> &corners)
    {
        const int start = keyword("Triangles", int(corners.size() / 3));
        for (int c : corners)
            appendBigEndian(quint32(c));
        sections.push_back({false, int(corners.size() / 3), start, int(data.size())});
        return *this;
    }

    // A keyword line with any count text, and no data behind it.
    SurfFile &line(const QByteArray &keywordLine)
    {
        data += keywordLine;
        return *this;
    }

    SurfFile &raw(const std::vector<quint32> &words)
    {
        for (quint32 w : words)
            appendBigEndian(w);
        return *this;
    }

    const QByteArray &bytes() const { return data; }

    bool save(const QString &path, int length = -1) const
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        const QByteArray part = length < 0 ? data : data.left(length);
        return file.write(part) == part.size();
    }

    std::vector<Section> sections;

private:
    int keyword(const char *word, int count)
    {
        data += word;
        data += ' ';
        const int countStart = int(data.size());
        data += QByteArray::number(count) + '\n';
        return countStart;
    }

    void appendBigEndian(quint32 value)
    {
        char bytes[4];
        qToBigEndian(value, bytes);
        data.append(bytes, 4);
    }

    QByteArray data;
};

}  // namespace orvix::test
