/*
 * Turns a manual stock correction into SQL on one product family's movement table. A
 * TFamiliaAcerto supplies the table and column names, so materials and vaccines share the same
 * insert and update. Both take their values from colunas; the insert adds the key and the farm,
 * while the update uses the key as its condition.
 */
#include "finance/AcertoEstoque.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "data/herd/mrCustomSQL.h"
#include "ui/forms/CicloCadastro.h"

namespace {

// The values are finished SQL text, so a missing one is the bare word NULL. Key and farm are left
// out because an update must not touch them.
TCamposSQL colunas(const TFamiliaAcerto& f, const TAcertoEstoque& a) {
    return {{f.produto, a.cdProduto.trimmed().isEmpty() ? QStringLiteral("NULL") : LiteralChave(a.cdProduto)},
            {f.quantidade, vdCustomSQL.getFormatedFloat(QuantidadeAcerto(a))},
            {f.unitario, QStringLiteral("0")},
            {f.data, a.data.isValid() ? vdCustomSQL.getFormatedDate(a.data) : QStringLiteral("NULL")},
            {QStringLiteral("dtRegistro"), vdCustomSQL.getFormatedDate(QDate::currentDate())},
            {QStringLiteral("deObsAcerto"), TextoSQL(a.motivo.left(kTamanhoMotivoAcerto))},
            {f.tipo, TextoSQL(QString(TipoAcerto(a)))}};
}

}  // namespace

// Built on the first call and shared afterwards. The texts fill the struct by position, and as
// they are all QString the compiler would not notice two swapped.
const TFamiliaAcerto& FamiliaAcertoMaterial() {
    static const TFamiliaAcerto f{QStringLiteral("emrLancamentoMaterial"), QStringLiteral("cdLancamentoMaterial"),
                                  QStringLiteral("cdMaterial"),            QStringLiteral("dtLancamento"),
                                  QStringLiteral("flTipoLancamento"),      QStringLiteral("vlUnitario"),
                                  QStringLiteral("qtMaterial"),            QStringLiteral("Material")};
    return f;
}

const TFamiliaAcerto& FamiliaAcertoVacina() {
    static const TFamiliaAcerto f{QStringLiteral("emrLancamentoVacina"), QStringLiteral("cdLancamentoVacina"),
                                  QStringLiteral("cdVacina"),            QStringLiteral("dtLancamento"),
                                  QStringLiteral("flTipoLancamento"),    QStringLiteral("vlUnitario"),
                                  QStringLiteral("qtVacina"),            QStringLiteral("Vacina")};
    return f;
}

// 12.5 typed as an exit gives -12.5 with type '0'; as an entry, 12.5 with type '1'.
double QuantidadeAcerto(const TAcertoEstoque& a) { return a.entrada ? a.quantidade : -a.quantidade; }
QChar TipoAcerto(const TAcertoEstoque& a) { return a.entrada ? QLatin1Char('1') : QLatin1Char('0'); }

QString InsereAcertoEstoque(TvdConnection& conexao, const TFamiliaAcerto& f, const TAcertoEstoque& a) {
    TvdQuery q(&conexao);
    // Rows written by hand (seeds, conversions) may have left the generator behind.
    mrSQLFirebird.AlcancaMaiorChave(q, f.tabela, f.chave);
    const QString chave = QString::number(vdCustomSQL.GetMaxField(q, f.tabela, f.chave) + 1);
    TCamposSQL campos = colunas(f, a);
    campos.prepend({QStringLiteral("cdEmpresa"), LiteralChave(vdAplicacao.GetEmpresa())});
    campos.prepend({f.chave, chave});
    vdCustomSQL.SQLInsert(q, f.tabela, campos);
    return chave;
}

void AlteraAcertoEstoque(TvdConnection& conexao, const TFamiliaAcerto& f, const QString& chave, const TAcertoEstoque& a) {
    TvdQuery q(&conexao);
    vdCustomSQL.SQLUpdate(q, f.tabela, colunas(f, a), {{f.chave, LiteralChave(chave)}});
}

QString RotuloUnidadeAcerto(const QString& unidadeConsumo) {
    const QString u = unidadeConsumo.trimmed();
    // The plural is just an added "s"; the blank test keeps an empty unit from becoming a lone
    // "s".
    return u.isEmpty() ? QString() : u.toLower() + QLatin1Char('s');
}
