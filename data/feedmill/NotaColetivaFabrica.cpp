/*
 * Loads the items of a collective note and applies the rules that depend on them.
 * ItensNotaColetiva reads the list once, and the total and blocked-ration functions then work on
 * that list in memory. The blocked names belong to the caller: each function takes the current
 * list and returns a new one or a name, so the result has to be stored back. The SQL functions
 * only return text lines, while ItensNotaColetiva and ContaJaNaNota run their query and close it
 * before returning.
 */
#include "data/feedmill/NotaColetivaFabrica.h"

#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/MascaraNumero.h"
#include "data/feedmill/FabricaRacao.h"
#include "data/feedmill/LancamentosFabrica.h"
#include "data/feedmill/fabSQLComum.h"
#include "data/feedmill/fabSQLFirebird.h"

#include <cmath>

using namespace fabSQL;

const QStringList& TiposItemColetiva() {
    // The order must follow TipoItemColetiva, because IndiceTipoItemColetiva returns the position
    // in this list as the item kind.
    static const QStringList tipos{QStringLiteral("Ingrediente"), QStringLiteral("Núcleo"), QStringLiteral("Ração"),
                                   QStringLiteral("Despesas"), QStringLiteral("Receitas")};
    return tipos;
}

int IndiceTipoItemColetiva(const QString& tipo) { return int(TiposItemColetiva().indexOf(tipo.trimmed())); }

QString ErroTipoTelaColetiva(const QString& tipo) {
    // The comparison is exact: a lower-case letter or one with spaces gets the error text.
    return tipo == QLatin1String("E") || tipo == QLatin1String("S") ? QString() : MsgTipoTelaColetiva;
}

TBotoesColetiva BotoesColetiva(QChar tipo, bool vendeIngrediente, bool vendeNucleo, bool vendeRacao) {
    if (tipo == QLatin1Char('S')) return {true, false, true};
    return {vendeIngrediente, vendeNucleo, vendeRacao};
}

bool AtalhoInsereNaColetiva(QChar tipo, int indice) { return indice != ItemNucleo || tipo == QLatin1Char('E'); }

QList<TItemNotaColetiva> ItensNotaColetiva(TvdQuery& query, const QString& cdNota) {
    QList<TItemNotaColetiva> itens;
    // A blank key returns before the query is touched, so whatever it held stays as it was.
    if (cdNota.trimmed().isEmpty()) return itens;
    fabSQLFirebird.SelecionaItensNota(query, cdNota, {}, {}, {}, {}, {});
    // Null columns become an empty text or 0, so each item is complete. The names are trimmed
    // here, which the exact comparison in `listada` relies on.
    const auto texto = [&](const char* c) {
        const TvdField f = query.FieldByName(QLatin1String(c));
        return f.IsNull() ? QString() : f.AsString().trimmed();
    };
    const auto numero = [&](const char* c) {
        const TvdField f = query.FieldByName(QLatin1String(c));
        return f.IsNull() ? 0.0 : f.AsFloat();
    };
    for (query.First(); !query.Eof(); query.Next()) {
        TItemNotaColetiva i;
        i.tipo = texto("Tipo");
        i.nome = texto("Nome");
        i.chaveProduto = texto("ChaveProduto");
        i.chaveLancamento = texto("ChaveLancamento");
        i.observacao = texto("deObservacao");
        i.quantidade = numero("qtItem");
        i.unitario = numero("vlUnitario");
        // |quantity| x unit value, to 3 decimals, as every kind of the list
        i.total = std::nearbyint(numero("vlItem") * 1000.0) / 1000.0;
        itens << i;
    }
    query.Close();
    return itens;
}

double TotalItensColetiva(const QList<TItemNotaColetiva>& itens) {
    double total = 0;
    // Adds totals already rounded to 3 decimals when loaded, so the sum agrees with the listed
    // lines.
    for (const TItemNotaColetiva& i : itens) total += i.total;
    return total;
}

QString TextoQuantidadeColetiva(double valor, int casas) {
    // Only an exact zero becomes a dash; a small value such as 0.001 still goes through the mask.
    // With 2 decimals that mask is "#,##0.00", with 0 it is "#,##0".
    if (valor == 0) return QStringLiteral("-");
    return FormataMascara(valor, casas > 0 ? QStringLiteral("#,##0.") + QString(casas, QLatin1Char('0')) : QStringLiteral("#,##0"));
}

namespace {
// Compares names exactly, including case.
bool listada(const QString& nome, const QList<TItemNotaColetiva>& itens) {
    for (const TItemNotaColetiva& i : itens)
        if (i.nome == nome) return true;
    return false;
}
}  // namespace

QStringList PodaRacoesBloqueadas(const QStringList& bloqueadas, const QList<TItemNotaColetiva>& itens) {
    QStringList r;
    for (const QString& n : bloqueadas)
        if (listada(n, itens)) r << n;
    return r;
}

QStringList AcrescentaRacaoBloqueada(const QStringList& bloqueadas, const QString& racao, const QList<TItemNotaColetiva>& itens) {
    QStringList r = bloqueadas;
    const QString nome = racao.trimmed();
    // A blank name, a repeated one or one that is not in the note leaves the list unchanged, so
    // calling this twice for the same ration adds it once.
    if (!nome.isEmpty() && !r.contains(nome) && listada(nome, itens)) r << nome;
    return r;
}

QString RacaoBloqueadaNaNota(const QStringList& bloqueadas, const QList<TItemNotaColetiva>& itens) {
    for (const QString& n : bloqueadas)
        if (listada(n, itens)) return n;
    return {};
}

QStringList SQLItemNotaColetiva(int indice, const QString& chaveLancamento, QChar tipoNota) {
    if (indice == ItemDespesas || indice == ItemReceitas)
        return {QStringLiteral("SELECT * FROM evdContaNota WHERE cdContaNota = ") + codigo(chaveLancamento)};
    // Any index that is neither an account line, nucleus nor ration is handled as an ingredient.
    const QChar letra = indice == ItemNucleo ? QLatin1Char('N') : indice == ItemRacao ? QLatin1Char('R') : QLatin1Char('I');
    const TTabelaLancamentoFabrica t = TabelaLancamentoFabrica(letra);
    // a purchase note holds purchases ('C'), a sale note sales ('V')
    const QString tipo = tipoNota == QLatin1Char('S') ? QStringLiteral("C") : QStringLiteral("V");
    // The entry kind is tested along with the key, so a key that belongs to an entry of the other
    // kind finds no row.
    return {QStringLiteral("SELECT * FROM ") + t.tabela + QStringLiteral(" WHERE ") + t.chave + QStringLiteral(" = ") +
            codigo(chaveLancamento) + QStringLiteral(" AND flTipoLancamento = ") + TextoSQL(tipo)};
}

QStringList SQLContasNotaFabrica() {
    return {QStringLiteral("SELECT * FROM evdConta WHERE cdGrupoConta = ") + QString::number(kGrupoContaNotaFabrica),
            QStringLiteral("ORDER BY nmConta")};
}

bool ContaJaNaNota(TvdQuery& query, const QString& cdConta, const QString& cdNota) {
    // Without both keys there is nothing to compare, and the answer is no without a query.
    if (cdConta.trimmed().isEmpty() || cdNota.trimmed().isEmpty()) return false;
    abre(query, {QStringLiteral("SELECT FIRST 1 cdContaNota FROM evdContaNota WHERE cdConta = ") + codigo(cdConta) +
                 QStringLiteral(" AND cdNota = ") + codigo(cdNota)});
    // Read before Close, since the answer depends on the open result.
    const bool existe = !query.IsEmpty();
    query.Close();
    return existe;
}
