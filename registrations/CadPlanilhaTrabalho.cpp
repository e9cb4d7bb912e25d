/*
 * Saves the tasks of the work sheet and supplies the queries that fill its form. Small rules turn
 * the form's choices into stored values: which phase an animal category is kept under, which
 * category code is used, and which task types may exist once per farm. The writer applies the
 * phase rule itself but stores the category exactly as it receives it, so the category rule has to
 * be applied before the call. The last two functions return SQL lines and run nothing.
 */
#include "registrations/CadPlanilhaTrabalho.h"

#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/sql/vdCustomSQL.h"
#include "core/util/Excecoes.h"

namespace {
QString codigoOuNulo(const QString& v) { return v.trimmed().isEmpty() ? QStringLiteral("NULL") : ListaSQL::Codigo(v); }
// Tests whether a day was given and not its value, so day 0 is written as 0 and just a missing day
// becomes NULL.
QString diaOuNulo(const std::optional<int>& d) { return d ? QString::number(*d) : QStringLiteral("NULL"); }
}  // namespace

bool TipoTarefa::UnicaPorGranja(int tipo) { return tipo == 5 || tipo == 6 || tipo == 7; }

// Categories M and V are stored under phase 0 whatever the form shows: M with phase 3 gives 0,
// while G with phase 3 gives 3.
int CategoriaTarefa::FaseGravada(const QString& categoria, int faseFormulario) {
    return categoria == QLatin1String("M") || categoria == QLatin1String("V") ? 0 : faseFormulario;
}

// The first-farrowing mark matters for G alone, which becomes G1; for any other category it is
// ignored.
QString CategoriaTarefa::Categoria(const QString& categoria, bool apenasPrimeiroParto) {
    return categoria == QLatin1String("G") && apenasPrimeiroParto ? QStringLiteral("G1") : categoria;
}

// An alteration rewrites every field except the key and the farm, so t must carry the complete
// task: a value left empty overwrites the stored one with NULL.
void GravaTarefa(TvdConnection& conexao, QChar operacao, const QString& cdPlanilhaTrabalho, const TTarefa& t) {
    const bool racao = t.cdTarefa == TipoTarefa::Racao;
    // The task type decides which columns may hold a value. A ration task keeps its end day and
    // ration and has no vaccine; any other type keeps the vaccine and loses both of the others,
    // even when t still carries them from an earlier choice. A type or quantity not above 0 is
    // stored as NULL.
    const TCamposSQL campos{
        {QStringLiteral("cdTarefaPlanilhaTrabalho"), t.cdTarefa > 0 ? QString::number(t.cdTarefa) : QStringLiteral("NULL")},
        {QStringLiteral("cdFase"), QString::number(CategoriaTarefa::FaseGravada(t.categoria, t.faseFormulario))},
        {QStringLiteral("Inicio"), diaOuNulo(t.inicio)},
        {QStringLiteral("Fim"), racao ? diaOuNulo(t.fim) : QStringLiteral("NULL")},
        {QStringLiteral("Quantidade"), t.quantidade > 0 ? NumeroSQL(t.quantidade, 6) : QStringLiteral("NULL")},
        {QStringLiteral("Obs"), TextoOuNuloSQL(t.obs)},
        {QStringLiteral("flAnimal"), TextoOuNuloSQL(t.categoria)},
        {QStringLiteral("cdRacao"), racao ? codigoOuNulo(t.cdRacao) : QStringLiteral("NULL")},
        {QStringLiteral("cdVacina"), racao ? QStringLiteral("NULL") : codigoOuNulo(t.cdVacina)},
        {QStringLiteral("Unidade"), TextoOuNuloSQL(t.unidade)},
        {QStringLiteral("flIdadeMediaLeitao"), TextoOuNuloSQL(t.flIdadeMediaLeitao)},
        {QStringLiteral("flDiasGranjaMarra"), TextoOuNuloSQL(t.flDiasGranjaMarra)}};
    TvdQuery q(&conexao);
    if (operacao == QLatin1Char('I'))
        vdCustomSQL.SQLInsert(q, QStringLiteral("emrPlanilhaTrabalho"),
                              TCamposSQL{{QStringLiteral("cdPlanilhaTrabalho"), ListaSQL::Codigo(cdPlanilhaTrabalho)},
                                         {QStringLiteral("cdEmpresa"), ListaSQL::Codigo(t.cdEmpresa)}} +
                                  campos);
    else if (operacao == QLatin1Char('A'))
        vdCustomSQL.SQLUpdate(q, QStringLiteral("emrPlanilhaTrabalho"), campos,
                              {{QStringLiteral("cdPlanilhaTrabalho"), ListaSQL::Codigo(cdPlanilhaTrabalho)}});
}

bool TarefaUnicaJaRegistrada(TvdConnection& conexao, const QString& cdEmpresa, int tipo, QChar operacao,
                             const QString& cdPlanilhaTrabalho) {
    // Types without the once-per-farm rule are answered without a query, so they may repeat
    // freely.
    if (!TipoTarefa::UnicaPorGranja(tipo)) return false;
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT cdPlanilhaTrabalho FROM emrPlanilhaTrabalho WHERE cdEmpresa = ") + ListaSQL::Codigo(cdEmpresa) +
                   QStringLiteral(" AND cdTarefaPlanilhaTrabalho = ") + QString::number(tipo);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        // In an alteration the task's own row is no conflict. In an insert this test is not made,
        // and the first row found already answers true.
        if (operacao == QLatin1Char('A') && q.Fields(0).AsString().trimmed() == cdPlanilhaTrabalho.trimmed()) continue;
        return true;
    }
    return false;
}

// Returns the interval's name and its unit, both empty when the table has no row for the phase and
// category.
TIntervaloTarefa IntervaloTarefa(TvdConnection& conexao, int fase, const QString& categoria) {
    TvdQuery q(&conexao);
    // The table is searched by the first letter of the category, so G1 uses the row of G.
    q.SQL() << QStringLiteral("SELECT nmIntervalo, unidade FROM emrTarefaTipoAnimal WHERE cdFase = ") + QString::number(fase) +
                   QStringLiteral(" AND flAnimal = ") + TextoSQL(categoria.left(1));
    q.Open();
    if (q.IsEmpty()) return {};
    return {q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed()};
}

QStringList SQLTiposTarefaFase(int fase) {
    const QString campo = RetornaCampoFase(fase);
    // Without a column for the phase the WHERE clause would begin with " = 'S'" and be invalid
    // SQL, so the error is raised here with the phase number in it.
    if (campo.isEmpty()) throw EvdErro(QStringLiteral("Fase inválida: ") + QString::number(fase));
    return {QStringLiteral("SELECT * FROM emrTarefaPlanilhaTrabalho"), QStringLiteral("WHERE ") + campo + QStringLiteral(" = 'S'"),
            QStringLiteral("ORDER BY nmTarefa")};
}

// Picks the products of one type whose flag for the phase is 'S'. The phase selects a column name
// and not a value, so it is joined to the text unquoted.
QStringList SQLProdutosFase(QChar tipo, int fase, bool somenteAtivos) {
    QStringList l{QStringLiteral("SELECT V.* FROM emrVacina AS V"),
                  QStringLiteral("WHERE V.flTipo = ") + TextoSQL(QString(tipo)) + QStringLiteral(" AND V.") + RetornaCampoFase(fase) +
                      QStringLiteral(" = 'S'")};
    // Inactive products are left out on request; without this condition they are listed with the
    // others.
    if (somenteAtivos) l << QStringLiteral("AND V.flSituacao = 'A'");
    l << QStringLiteral("ORDER BY nmVacina");
    return l;
}
