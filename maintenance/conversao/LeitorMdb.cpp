/*
 * Reads an Access database through mdbtools and hands each table over as column names, types and
 * rows of QVariant. AbreLeitorMdb opens the handle and gives it to a reader object, which closes
 * it when destroyed. The constructor must set the value size and date formats before a table is
 * read, since LeTabela's buffers and Valor's date parsing depend on them. Cell values arrive as
 * text or bytes in buffers bound to the columns, except OLE objects, which Valor fetches whole.
 * Failures are raised as EvdErro.
 */
#include "maintenance/conversao/LeitorMdb.h"

#include "core/util/Excecoes.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <mdbtools.h>
#include <vector>

namespace {
// Large enough for a memo of Jet's 65535 characters in UTF-8.
constexpr size_t kTamanhoValor = 4 * 65536;

QString Texto(const char* c, int tamanho) { return QString::fromUtf8(c, tamanho); }

// Numbers arrive as the library prints them, with the machine's decimal separator.
QString TextoNumero(QString t) {
    // A comma becomes a point only when there is no point yet: "1234,50" gives "1234.50", while
    // "1,234.50" stays as it is.
    t = t.trimmed();
    const int virgula = t.indexOf(QLatin1Char(','));
    if (virgula >= 0 && !t.contains(QLatin1Char('.'))) t[virgula] = QLatin1Char('.');
    return t;
}

// Text that does not parse as the column's type raises an error naming the field, so a damaged
// number or date is not taken for zero.
QVariant Valor(MdbHandle* mdb, MdbColumn* coluna, const char* buffer, int tamanho) {
    const QString texto = Texto(buffer, tamanho);
    switch (static_cast<TTipoCampoJet>(coluna->col_type)) {
    case TTipoCampoJet::Booleano:
        // Text other than "1" or "true", the empty one included, is false, so a yes/no column does
        // not give NULL.
        return texto == QLatin1String("1") || texto.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    case TTipoCampoJet::Byte:
    case TTipoCampoJet::Inteiro:
    case TTipoCampoJet::InteiroLongo: {
        bool ok = false;
        const qint64 n = texto.trimmed().toLongLong(&ok);
        if (!ok) throw EvdErro(QStringLiteral("Valor inteiro ilegível no campo %1: %2").arg(QString::fromUtf8(coluna->name), texto));
        return n;
    }
    case TTipoCampoJet::Simples:
    case TTipoCampoJet::Duplo: {
        bool ok = false;
        const double d = TextoNumero(texto).toDouble(&ok);
        if (!ok) throw EvdErro(QStringLiteral("Valor numérico ilegível no campo %1: %2").arg(QString::fromUtf8(coluna->name), texto));
        return d;
    }
    case TTipoCampoJet::Moeda:
    case TTipoCampoJet::Numerico:
        // Money and decimals stay text, so their digits are not rounded by a double.
        return TextoNumero(texto);
    case TTipoCampoJet::DataHora: {
        // This format must match the one the constructor gives the library.
        const QDateTime dt = QDateTime::fromString(texto, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!dt.isValid()) throw EvdErro(QStringLiteral("Data ilegível no campo %1: %2").arg(QString::fromUtf8(coluna->name), texto));
        // The clock time is kept and only labelled UTC: 10:00 stays 10:00, with no conversion from
        // the local zone.
        return QDateTime(dt.date(), dt.time(), Qt::UTC);
    }
    case TTipoCampoJet::OLE: {
        size_t tamanhoOle = 0;
        // The library returns an allocated block, which is copied before it is freed.
        void* ole = mdb_ole_read_full(mdb, coluna, &tamanhoOle);
        QByteArray bytes(static_cast<const char*>(ole), static_cast<qsizetype>(tamanhoOle));
        free(ole);
        return bytes;
    }
    case TTipoCampoJet::Binario:
        return QByteArray(buffer, tamanho);
    default:
        return texto;
    }
}

class TLeitorMdb : public TLeitorAccess {
public:
    explicit TLeitorMdb(MdbHandle* mdb) : m_mdb(mdb) {
        // Must not exceed the buffers of LeTabela, which have one byte more than this.
        mdb_set_bind_size(m_mdb, kTamanhoValor);
        mdb_set_date_fmt(m_mdb, "%Y-%m-%d %H:%M:%S");
        mdb_set_shortdate_fmt(m_mdb, "%Y-%m-%d %H:%M:%S");
        if (!mdb_read_catalog(m_mdb, MDB_TABLE)) throw EvdErro(QStringLiteral("O catálogo do arquivo Access não pôde ser lido."));
    }
    ~TLeitorMdb() override { mdb_close(m_mdb); }

    QStringList Tabelas() override {
        QStringList nomes;
        for (unsigned i = 0; i < m_mdb->num_catalog; ++i) {
            auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(m_mdb->catalog, i));
            if (e->object_type == MDB_TABLE) nomes << QString::fromUtf8(e->object_name);
        }
        return nomes;
    }

    // The name is matched without regard to case and the result carries it as the catalog spells
    // it. The table definition is freed both after the last row and on an exception.
    TTabelaAccess LeTabela(const QString& nome) override {
        MdbCatalogEntry* entrada = nullptr;
        for (unsigned i = 0; i < m_mdb->num_catalog && !entrada; ++i) {
            auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(m_mdb->catalog, i));
            if (e->object_type == MDB_TABLE && nome.compare(QString::fromUtf8(e->object_name), Qt::CaseInsensitive) == 0) entrada = e;
        }
        if (!entrada) throw EvdErro(QStringLiteral("O arquivo Access não tem a tabela %1.").arg(nome));
        MdbTableDef* def = mdb_read_table(entrada);
        if (!def) throw EvdErro(QStringLiteral("A tabela %1 do arquivo Access não pôde ser lida.").arg(nome));
        TTabelaAccess tabela;
        tabela.nome = QString::fromUtf8(entrada->object_name);
        try {
            mdb_read_columns(def);
            mdb_rewind_table(def);
            const unsigned n = def->num_cols;
            // Both vectors get their final size before binding, because the library keeps pointers
            // to their elements: a later resize would leave it writing to freed memory. Each
            // column takes 262145 bytes.
            std::vector<std::vector<char>> buffers(n, std::vector<char>(kTamanhoValor + 1));
            std::vector<int> tamanhos(n, 0);
            for (unsigned i = 0; i < n; ++i) {
                auto* c = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, i));
                tabela.campos.append({QString::fromUtf8(c->name), static_cast<TTipoCampoJet>(c->col_type)});
                // The library counts columns from 1.
                mdb_bind_column(def, static_cast<int>(i + 1), buffers[i].data(), &tamanhos[i]);
            }
            // Each fetch overwrites the bound buffers, so a row is converted before the next is
            // fetched.
            while (mdb_fetch_row(def)) {
                TLinhaAccess linha;
                linha.reserve(static_cast<qsizetype>(n));
                for (unsigned i = 0; i < n; ++i) {
                    auto* c = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, i));
                    // The library gives no length for a NULL (nor for an empty text, which it cannot tell apart).
                    if (tamanhos[i] <= 0 && c->col_type != MDB_BOOL) linha.append(QVariant());
                    else linha.append(Valor(m_mdb, c, buffers[i].data(), tamanhos[i]));
                }
                tabela.linhas.append(std::move(linha));
            }
        } catch (...) {
            mdb_free_tabledef(def);
            throw;
        }
        mdb_free_tabledef(def);
        return tabela;
    }

private:
    MdbHandle* m_mdb;
};
}  // namespace

std::unique_ptr<TLeitorAccess> AbreLeitorMdb(const QString& caminho) {
    // Tested first so that a missing path or a folder gets its own message.
    if (!QFileInfo(caminho).isFile()) throw EvdErro(QStringLiteral("Arquivo não encontrado: ") + caminho);
    MdbHandle* mdb = mdb_open(QFile::encodeName(caminho).constData(), MDB_NOFLAGS);
    if (!mdb) throw EvdErro(QStringLiteral("O arquivo %1 não é um banco de dados Access.").arg(caminho));
    return std::make_unique<TLeitorMdb>(mdb);
}
