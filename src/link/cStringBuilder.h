// A text buffer that grows in large steps, so a text built from many small pieces does not
// allocate for each piece. Counts and indexes are in characters; the storage beyond Length()
// is spare room, never part of the result.
#pragma once
#include <QString>
#include <Qt>

class cStringBuilder {
public:
    static constexpr int kChunkInicial = 8192;

    int Length() const { return largo_; }
    int Capacity() const { return capacidad_; }
    int ChunkSize() const { return paso_; }
    // Must be at least 1; 1,073,741,824 or more raises ErrorEjecucion::Desbordamiento.
    void setChunkSize(qint64 iChunkSize);

    QString toString() const { return texto_; }
    // Replaces the whole content (an empty text empties the storage too).
    void TheString(const QString& sThis);
    void Clear();
    void Append(const QString& sThis);
    void AppendByVal(QString sThis) { Append(sThis); }
    void AppendNL(const QString& sThis);
    // Inserts after the first iIndex characters; beyond Length raises SubindiceFueraDeIntervalo.
    void Insert(int iIndex, const QString& sThis);
    void InsertByVal(int iIndex, QString sThis) { Insert(iIndex, sThis); }
    // Removes lLen characters after the first iIndex; past the end raises SubindiceFueraDeIntervalo
    // and changes nothing.
    void Remove(int iIndex, int lLen);
    // 1-based position of sToFind in the text built, from lStartIndex (from the start when
    // below 1); 0 when absent. Qt::CaseInsensitive is the text compare mode.
    int Find(const QString& sToFind, int lStartIndex = 0, Qt::CaseSensitivity compare = Qt::CaseSensitive) const;
    // Gives back spare storage, leaving at most one step of room.
    void HeapMinimize();

private:
    void Asegurar(qint64 necesarios);

    QString texto_;         // the characters in use: its size is Length()
    int largo_ = 0;
    int capacidad_ = 0;
    int paso_ = kChunkInicial;
};
