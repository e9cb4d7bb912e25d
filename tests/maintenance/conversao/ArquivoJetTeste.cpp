/*
 * Builds a Jet 4 database image in memory and, on request, damages a copy of it from a seed.
 * ArquivoJet4 encodes the rows with Linha, packs them with PaginaDados, describes the columns with
 * PaginaDefinicao and joins six 4096-byte pages, whose place in the result is their page number.
 * PaginaDefinicao and Linha both size columns through TamanhoFixo and must walk them in the same
 * order, or the offsets in the definition stop matching the rows. Each table gets one definition
 * page and one data page, so its columns and its rows must each fit in one.
 */
#include "ArquivoJetTeste.h"

#include "core/sql/LiteralSQL.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {
constexpr int kPagina = 4096;

// The two bytes must already exist in b: writing through data() does not grow the array.
void Int16(QByteArray& b, int pos, quint16 v) { qToLittleEndian(v, b.data() + pos); }
void Int32(QByteArray& b, int pos, quint32 v) { qToLittleEndian(v, b.data() + pos); }

// Low byte first, no terminator: "A" gives 41 00, so the size is twice the number of UTF-16 units.
QByteArray Ucs2(const QString& texto) {
    QByteArray b;
    for (const QChar c : texto) {
        b.append(char(c.unicode() & 0xff));
        b.append(char(c.unicode() >> 8));
    }
    return b;
}

// The header page's bytes from 0x18 on are kept RC4-encrypted with a fixed key.
void Rc4(QByteArray& dados, int inicio, int tamanho) {
    const unsigned char chave[4] = {0xc7, 0xda, 0x39, 0x6b};
    unsigned char s[256];
    for (int i = 0; i < 256; ++i) s[i] = static_cast<unsigned char>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + chave[i % 4]) & 0xff;
        std::swap(s[i], s[j]);
    }
    // The key stream is XORed in place, so a second call over the same range would restore the
    // plain bytes.
    for (int k = 0, i = 0, j = 0; k < tamanho; ++k) {
        i = (i + 1) & 0xff;
        j = (j + s[i]) & 0xff;
        std::swap(s[i], s[j]);
        dados[inicio + k] = static_cast<char>(static_cast<unsigned char>(dados[inicio + k]) ^ s[(s[i] + s[j]) & 0xff]);
    }
}

// -1 marks a variable-length type. Booleano is fixed but takes 0 bytes, which is why callers tell
// the kinds apart with < 0 and >= 0. A type outside the list throws instead of giving a row of the
// wrong shape.
int TamanhoFixo(TTipoCampoJet tipo) {
    switch (tipo) {
    case TTipoCampoJet::Booleano: return 0;
    case TTipoCampoJet::Byte: return 1;
    case TTipoCampoJet::Inteiro: return 2;
    case TTipoCampoJet::InteiroLongo:
    case TTipoCampoJet::Simples: return 4;
    case TTipoCampoJet::Moeda:
    case TTipoCampoJet::Duplo:
    case TTipoCampoJet::DataHora: return 8;
    case TTipoCampoJet::Texto:
    case TTipoCampoJet::Memo:
    case TTipoCampoJet::OLE: return -1;
    default: throw std::runtime_error("tipo de campo sem escrita no arquivo de teste");
    }
}

QByteArray ValorFixo(TTipoCampoJet tipo, const QVariant& v) {
    QByteArray b(TamanhoFixo(tipo), '\0');
    // A null still takes its full width in zeros, so the fixed columns after it keep their
    // offsets.
    if (!v.isValid() || v.isNull()) return b;
    switch (tipo) {
    case TTipoCampoJet::Byte: b[0] = static_cast<char>(v.toInt()); break;
    case TTipoCampoJet::Inteiro: qToLittleEndian(static_cast<qint16>(v.toInt()), b.data()); break;
    case TTipoCampoJet::InteiroLongo: qToLittleEndian(static_cast<qint32>(v.toLongLong()), b.data()); break;
    case TTipoCampoJet::Simples: qToLittleEndian(static_cast<float>(v.toDouble()), b.data()); break;
    case TTipoCampoJet::Duplo: qToLittleEndian(v.toDouble(), b.data()); break;
    case TTipoCampoJet::Moeda:
        // Stored as an integer count of ten-thousandths, with a decimal comma accepted: "12,5"
        // becomes 12.5, then 125000.
        qToLittleEndian(static_cast<qint64>(std::llround(v.toString().replace(',', '.').toDouble() * 10000)), b.data());
        break;
    case TTipoCampoJet::DataHora: {
        const QDateTime dt = v.toDateTime();
        qToLittleEndian(DiaSerial(dt.date(), dt.time()), b.data());
        break;
    }
    // Booleano ends here with an empty array, as it has no bytes to fill.
    default: break;
    }
    return b;
}

// A text in UCS-2; a memo or long binary value kept inside the row (its 12-byte header marked 0x80).
QByteArray ValorVariavel(TTipoCampoJet tipo, const QVariant& v) {
    if (tipo == TTipoCampoJet::Texto) return Ucs2(v.toString());
    const QByteArray dados = tipo == TTipoCampoJet::Memo ? Ucs2(v.toString()) : v.toByteArray();
    QByteArray cabeca(12, '\0');
    // The length shares its four bytes with the mark: 6 bytes of data give 0x80000006, stored as
    // 06 00 00 80.
    Int32(cabeca, 0, static_cast<quint32>(dados.size()) | 0x80000000u);
    return cabeca + dados;
}

// A definition page: the header block, 25 bytes per column, then the names.
QByteArray PaginaDefinicao(const TTabelaAccess& t, bool sistema, quint32 mapa) {
    QByteArray p(kPagina, '\0');
    p[0] = 0x02;
    p[1] = 0x01;
    int variaveis = 0;
    for (const TCampoAccess& c : t.campos) variaveis += TamanhoFixo(c.tipo) < 0;
    Int32(p, 16, static_cast<quint32>(t.linhas.size()));
    p[40] = sistema ? 0x53 : 0x4e;
    Int16(p, 41, static_cast<quint16>(t.campos.size()));
    Int16(p, 43, static_cast<quint16>(variaveis));
    Int16(p, 45, static_cast<quint16>(t.campos.size()));
    Int32(p, 55, mapa);
    Int32(p, 59, mapa);
    int pos = 63, fixo = 0, variavel = 0;
    for (int i = 0; i < t.campos.size(); ++i) {
        const int tamanho = TamanhoFixo(t.campos[i].tipo);
        p[pos] = static_cast<char>(t.campos[i].tipo);
        Int16(p, pos + 5, static_cast<quint16>(i));
        // Variable columns are numbered among themselves, fixed ones placed by byte offset. For
        // two InteiroLongo and a Texto, the integers get offsets 0 and 4 and the text gets number
        // 0.
        Int16(p, pos + 7, static_cast<quint16>(tamanho < 0 ? variavel++ : 0));
        Int16(p, pos + 9, static_cast<quint16>(i));
        if (tamanho < 0) Int16(p, pos + 11, 0x409);
        p[pos + 15] = static_cast<char>((tamanho >= 0 ? 0x01 : 0x00) | 0x02);
        Int16(p, pos + 21, static_cast<quint16>(tamanho >= 0 ? fixo : 0));
        // 510 bytes are 255 characters of two bytes each.
        Int16(p, pos + 23, static_cast<quint16>(tamanho >= 0 ? tamanho : t.campos[i].tipo == TTipoCampoJet::Texto ? 510 : 0));
        if (tamanho > 0) fixo += tamanho;
        pos += 25;
    }
    for (const TCampoAccess& c : t.campos) {
        const QByteArray nome = Ucs2(c.nome);
        Int16(p, pos, static_cast<quint16>(nome.size()));
        std::memcpy(p.data() + pos + 2, nome.constData(), static_cast<size_t>(nome.size()));
        pos += 2 + nome.size();
    }
    Int16(p, pos, 0xffff);
    // The length leaves out the page's first 8 bytes. With the three columns of TabelaDanificavel,
    // pos ends at 190, so 184 goes here and 3896 in the free space below.
    Int32(p, 8, static_cast<quint32>(pos + 2 - 8));
    Int16(p, 2, static_cast<quint16>(kPagina - pos - 2 - 8));
    return p;
}

// A row: column count, fixed values, texts, end offset, text offsets (last first), text count, null mask.
QByteArray Linha(const TTabelaAccess& t, const TLinhaAccess& valores) {
    const int n = static_cast<int>(t.campos.size());
    QByteArray fixos, textos, mascara((n + 7) / 8, '\0');
    QList<int> inicios;
    int variaveis = 0;
    for (const TCampoAccess& c : t.campos) variaveis += TamanhoFixo(c.tipo) < 0;
    int tamanhoFixo = 0;
    // Summed before the loop because text offsets count from the row's start, past the column
    // count and all the fixed values.
    for (const TCampoAccess& c : t.campos) tamanhoFixo += qMax(0, TamanhoFixo(c.tipo));
    for (int i = 0; i < n; ++i) {
        const QVariant& v = valores.value(i);
        const bool nulo = !v.isValid() || v.isNull();
        const TTipoCampoJet tipo = t.campos[i].tipo;
        // a yes/no value lives in the mask itself
        const bool bit = tipo == TTipoCampoJet::Booleano ? (!nulo && v.toBool()) : !nulo;
        // A set bit means "not null", except for Booleano, where it means true. Column 9 is bit 1
        // of byte 1.
        if (bit) mascara[i / 8] = static_cast<char>(mascara[i / 8] | (1 << (i % 8)));
        if (TamanhoFixo(tipo) >= 0) {
            fixos += ValorFixo(tipo, v);
        } else {
            // A null text also records its start, equal to the next one's, so it reads as empty
            // and inicios keeps one entry per variable column for the loop below.
            inicios << 2 + tamanhoFixo + textos.size();
            if (!nulo) textos += ValorVariavel(tipo, v);
        }
    }
    QByteArray r(2, '\0');
    Int16(r, 0, static_cast<quint16>(n));
    r += fixos + textos;
    // For the row (1, 1, "monta 1") this is 2 + 8 + 14 = 24. The tail adds 6 bytes and the mask 1,
    // 31 in all.
    const int fim = r.size();
    QByteArray cauda(2 + 2 * variaveis + 2, '\0');
    Int16(cauda, 0, static_cast<quint16>(fim));
    for (int k = 0; k < variaveis; ++k) Int16(cauda, 2 + 2 * k, static_cast<quint16>(inicios[variaveis - 1 - k]));
    Int16(cauda, 2 + 2 * variaveis, static_cast<quint16>(variaveis));
    return r + cauda + mascara;
}

// A data page of the table at definition page `definicao`, rows from the page's end backwards.
QByteArray PaginaDados(quint32 definicao, const QList<QByteArray>& linhas) {
    QByteArray p(kPagina, '\0');
    p[0] = 0x01;
    p[1] = 0x01;
    Int32(p, 4, definicao);
    Int16(p, 12, static_cast<quint16>(linhas.size()));
    int fim = kPagina;
    for (int i = 0; i < linhas.size(); ++i) {
        fim -= linhas[i].size();
        std::memcpy(p.data() + fim, linhas[i].constData(), static_cast<size_t>(linhas[i].size()));
        // The offsets grow forward from byte 14 while the rows grow backward from the end; what
        // lies between is the free space written below.
        Int16(p, 14 + 2 * i, static_cast<quint16>(fim));
    }
    Int16(p, 2, static_cast<quint16>(fim - 14 - 2 * linhas.size()));
    return p;
}

// A usage map of type 0 marking one page.
QByteArray Mapa(int pagina) {
    QByteArray m(64, '\0');
    // Bits start after 5 bytes left at zero: page 5 sets bit 5 of byte 5, 0x20. The 64 bytes reach
    // up to page 471.
    m[5 + pagina / 8] = static_cast<char>(1 << (pagina % 8));
    return m;
}
}  // namespace

QByteArray ArquivoJet4(const TTabelaAccess& tabela) {
    // pages: 0 header, 1 usage maps, 2 MSysObjects' definition, 3 its rows, 4 the table's definition, 5 its rows
    QByteArray cabecalho(kPagina, '\0');
    cabecalho[1] = 0x01;
    std::memcpy(cabecalho.data() + 4, "Standard Jet DB", 15);
    Int32(cabecalho, 0x14, 1);
    Int16(cabecalho, 0x3c, 1252);
    Int16(cabecalho, 0x6e, 0x409);
    // Must come after the writes at 0x3c and 0x6e, which lie in the encrypted range 0x18 to 0x97.
    // The value at 0x14 stays plain.
    Rc4(cabecalho, 0x18, 128);

    // Id is the page of each table's definition, so 2 and 4 must follow the order in which the
    // pages are joined at the end.
    const TTabelaAccess catalogo{QStringLiteral("MSysObjects"),
                                 {{QStringLiteral("Id"), TTipoCampoJet::InteiroLongo},
                                  {QStringLiteral("Type"), TTipoCampoJet::Inteiro},
                                  {QStringLiteral("Flags"), TTipoCampoJet::InteiroLongo},
                                  {QStringLiteral("Name"), TTipoCampoJet::Texto},
                                  {QStringLiteral("LvProp"), TTipoCampoJet::OLE}},
                                 {{qint64(2), qint64(1), qint64(0x80000002u), QStringLiteral("MSysObjects"), QVariant()},
                                  {qint64(4), qint64(1), qint64(0), tabela.nome, QVariant()}}};
    QList<QByteArray> linhasCatalogo, linhasTabela;
    for (const TLinhaAccess& l : catalogo.linhas) linhasCatalogo << Linha(catalogo, l);
    for (const TLinhaAccess& l : tabela.linhas) linhasTabela << Linha(tabela, l);

    // A map pointer is the page shifted by 8 bits plus the row in it: (1 << 8) | 1 is row 1 of
    // page 1, Mapa(5), which marks the user table's data page.
    return cabecalho + PaginaDados(0, {Mapa(3), Mapa(5)}) + PaginaDefinicao(catalogo, true, (1u << 8) | 0) +
           PaginaDados(2, linhasCatalogo) + PaginaDefinicao(tabela, false, (1u << 8) | 1) + PaginaDados(4, linhasTabela);
}

QByteArray DanificaArquivoJet(const QByteArray& arquivo, quint32 semente, int bytes) {
    QRandomGenerator gerador(semente);
    QByteArray b = arquivo;
    const int paginas = int(b.size() / kPagina);
    // With only a header page there is nothing to damage, and the draw below needs a range above
    // zero.
    if (paginas < 2) return b;
    for (int k = 0; k < bytes; ++k) {
        const int pagina = 1 + int(gerador.bounded(paginas - 1));
        // The same place may be drawn twice, or a byte replaced by its equal, so `bytes` is an
        // upper limit. Changing the number or order of the draws gives other damage for the same
        // seed, and kSementesDanificadas would no longer hold.
        b[pagina * kPagina + int(gerador.bounded(64))] = static_cast<char>(gerador.bounded(256));
    }
    return b;
}

TTabelaAccess TabelaDanificavel() {
    TTabelaAccess t;
    t.nome = QStringLiteral("emrMonta");
    t.campos = {{QStringLiteral("cdMonta"), TTipoCampoJet::InteiroLongo},
                {QStringLiteral("cdCobertura"), TTipoCampoJet::InteiroLongo},
                {QStringLiteral("nmObs"), TTipoCampoJet::Texto}};
    // The seeds were found on exactly these bytes: another row, text or column makes a different
    // file.
    for (int i = 1; i <= 40; ++i) t.linhas << TLinhaAccess{qint64(i), qint64(i), QStringLiteral("monta %1").arg(i)};
    return t;
}

// Found by running the library on seeds 1 to 400: 2 crashes it on the table, 15 on the catalog,
// 34 and 147 make it read the table for ever.
const QList<TSementeDanificada> kSementesDanificadas = {{2, false}, {15, false}, {34, true}, {147, true}};
