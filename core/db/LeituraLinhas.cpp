/*
 * Runs a SELECT through the connection, then fetches its rows with the Firebird client API into
 * buffers that the next row overwrites. ParaCadaLinha takes the statement handle from the Qt
 * driver, has its columns described, gives each column a buffer and calls the reader's function
 * once a row. TLinhaLida is a view over those buffers: its methods check the position, then null,
 * then the column's type, and only then decode the bytes. The query object, the description and
 * the buffers belong to ParaCadaLinha and must outlive the loop.
 */
#include "core/db/LeituraLinhas.h"

#include "core/db/ServicoFirebird.h"
#include "core/db/vdConnection.h"
#include "core/util/Excecoes.h"

#include <QMetaType>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>

#include <ibase.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

// The row's values: the client API's buffers.
struct TLinhaLida::TDados {
    // Borrowed: ParaCadaLinha owns the description and frees it on return.
    const XSQLDA* da = nullptr;
};

namespace {

// ISC_DATE counts days from 17 November 1858, which is QDate's Julian day 2400001.
constexpr qint32 kJulianoBaseIsc = 2400001;

// The one bounds check for all the readers: sqld is the number of columns the statement really
// has.
const XSQLVAR& coluna(const TLinhaLida::TDados& d, int i) {
    if (i < 0 || i >= d.da->sqld) throw EvdErro(QStringLiteral("Coluna %1 fora da leitura.").arg(i));
    return d.da->sqlvar[i];
}

// The low bit of sqltype marks a column that may be null; the indicator is looked at only when
// that bit is set. The readers mask the bit off before comparing types.
bool nulo(const XSQLVAR& v) { return (v.sqltype & 1) && *v.sqlind < 0; }

[[noreturn]] void tipoInesperado(const XSQLVAR& v, int i, const char* pedido) {
    throw EvdErro(QStringLiteral("A coluna %1 (tipo %2) não é %3.").arg(i).arg(v.sqltype & ~1).arg(QString::fromUtf8(pedido)));
}

using TDescricao = std::unique_ptr<XSQLDA, decltype(&std::free)>;

// Zeroed memory for `colunas` entries, released with free because it came from calloc.
TDescricao descricao(short colunas) {
    TDescricao da(static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(colunas))), &std::free);
    if (!da) throw std::bad_alloc();
    da->version = SQLDA_VERSION1;
    da->sqln = colunas;
    return da;
}

}  // namespace

bool TLinhaLida::Nulo(int i) const {
    return nulo(coluna(m_d, i));
}

qint32 TLinhaLida::Inteiro(int i) const {
    const XSQLVAR& v = coluna(m_d, i);
    if (nulo(v)) return 0;
    // A scaled number is stored without its point: 12.50 in a NUMERIC(9,2) is held as 1250 with
    // scale -2, and would be returned as 1250.
    if (v.sqlscale != 0) tipoInesperado(v, i, "um número inteiro");
    switch (v.sqltype & ~1) {
    case SQL_SHORT: {
        short x;
        std::memcpy(&x, v.sqldata, sizeof x);
        return x;
    }
    case SQL_LONG: {
        ISC_LONG x;
        std::memcpy(&x, v.sqldata, sizeof x);
        return x;
    }
    case SQL_INT64: {
        ISC_INT64 x;
        std::memcpy(&x, v.sqldata, sizeof x);
        return qint32(x);
    }
    default:
        tipoInesperado(v, i, "um número inteiro");
    }
}

qint32 TLinhaLida::Dia(int i) const {
    const XSQLVAR& v = coluna(m_d, i);
    if (nulo(v)) return 0;
    ISC_DATE dia;
    switch (v.sqltype & ~1) {
    case SQL_TYPE_DATE:
        std::memcpy(&dia, v.sqldata, sizeof dia);
        break;
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP t;
        std::memcpy(&t, v.sqldata, sizeof t);
        // The time of day is dropped.
        dia = t.timestamp_date;
        break;
    }
    default:
        tipoInesperado(v, i, "uma data");
    }
    // 1 January 2000 is stored as 51544: 51544 + 2400001 = 2451545, its Julian day in QDate.
    return dia + kJulianoBaseIsc;
}

QString TLinhaLida::Texto(int i) const {
    const XSQLVAR& v = coluna(m_d, i);
    if (nulo(v)) return {};
    switch (v.sqltype & ~1) {
    case SQL_TEXT:
        // A CHAR is taken at its full length, trailing blanks included.
        return QString::fromUtf8(v.sqldata, v.sqllen);
    case SQL_VARYING: {
        short tamanho;
        std::memcpy(&tamanho, v.sqldata, sizeof tamanho);
        return QString::fromUtf8(v.sqldata + sizeof tamanho, tamanho);
    }
    default:
        tipoInesperado(v, i, "um texto");
    }
}

void ParaCadaLinha(TvdConnection& c, const QString& sql, const QString& operacao, const std::function<void(const TLinhaLida&)>& linha) {
    QSqlQuery q = c.ExecutaLeitura(sql, operacao);
    // the statement the driver prepared and opened, fetched into buffers of its own description
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    // The cast below is valid only if the variant really holds an isc_stmt_handle, so another
    // driver is turned away first.
    if (q.driver()->dbmsType() != QSqlDriver::Interbase || h.metaType() != QMetaType::fromType<isc_stmt_handle>())
        c.FalhaLeitura(QStringLiteral("O driver do banco não entrega o comando do Firebird."), operacao, sql);
    // The statement still belongs to `q`: it is not freed here, and `q` has to live until the last
    // fetch.
    isc_stmt_handle comando = *static_cast<const isc_stmt_handle*>(h.constData());
    ISC_STATUS_ARRAY status{};
    const auto falha = [&] { c.FalhaLeitura(MensagemStatusFirebird(status), operacao, sql); };
    // Room for one column is a first guess. A SELECT of five sets sqld to 5 against sqln 1, and is
    // described again with room for five.
    TDescricao da = descricao(1);
    if (isc_dsql_describe(status, &comando, SQL_DIALECT_V6, da.get())) falha();
    if (da->sqld > da->sqln) {
        da = descricao(da->sqld);
        if (isc_dsql_describe(status, &comando, SQL_DIALECT_V6, da.get())) falha();
    }
    const short colunas = da->sqld;
    // Both vectors get their final size before any address is taken; growing them later would
    // leave sqldata and sqlind pointing at freed memory.
    std::vector<std::vector<char>> valores(colunas);
    std::vector<short> nulos(colunas);
    for (short i = 0; i < colunas; ++i) {
        XSQLVAR& v = da->sqlvar[i];
        // (a VARCHAR's buffer starts with its length)
        valores[i].resize(size_t(v.sqllen) + sizeof(short));
        v.sqldata = valores[i].data();
        v.sqlind = &nulos[i];
    }
    TLinhaLida::TDados dados{da.get()};
    const TLinhaLida lida(dados);
    int n = 0;
    ISC_STATUS r;
    while ((r = isc_dsql_fetch(status, &comando, SQL_DIALECT_V6, da.get())) == 0) {
        linha(lida);
        ++n;
    }
    // 100 is the client API's code for no more rows; any other non-zero result is a failed fetch.
    if (r != 100) falha();
    c.NotificaFim(n);
}
