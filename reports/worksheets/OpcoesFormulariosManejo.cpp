/*
 * Carries the saved choices of the worksheet screen between storage and plain TOpcoesFormularios
 * values, so the window itself sees no column text. Loading turns a missing row, NULLs and
 * out-of-range values into usable choices, and saving applies the same limits again before it
 * updates or inserts the farm's row inside one transaction. The ration phases travel as a text of
 * digits that one function builds and another parses. The ini pair stands apart from the database
 * and its transaction.
 */
#include "reports/worksheets/OpcoesFormulariosManejo.h"

#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/sql/vdCustomSQL.h"
#include "core/util/IniFile.h"
#include "core/util/SistemaIni.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {
const QString kTabela = QStringLiteral("emrFormularioINI");
// Field values in TCamposSQL are SQL text, as the bare NULL and the numbers below show, so the
// letter is turned into a literal here.
QString sn(bool v) { return TextoSQL(v ? QStringLiteral("S") : QStringLiteral("N")); }
// A NULL column comes out as empty text, which equals neither S nor N; the trim lets a padded S
// still match.
QString texto(const QSqlQuery& q, const char* coluna) { return q.value(coluna).toString().trimmed(); }
}  // namespace

// Example: footer on, opcaoRacao 1, phases 1, 3 and 4 ticked but 4 not visible gives "1;3".
QString TextoFasesRacao(bool rodape, int opcaoRacao, const std::array<bool, 6>& marcadas, const std::array<bool, 6>& visiveis) {
    if (!rodape) return QStringLiteral("1;2;3;4;5;6");
    if (opcaoRacao != 1) return {};
    QStringList l;
    for (int i = 0; i < 6; ++i)
        if (marcadas[i] && visiveis[i]) l << QString::number(i + 1);
    return l.join(QLatin1Char(';'));
}

// Searches for the digit anywhere instead of splitting on the semicolon, which works because the
// phases are the single digits 1 to 6. "1;3" ticks r[0] and r[2].
std::array<bool, 6> FasesRacaoDoTexto(const QString& t) {
    std::array<bool, 6> r{};
    for (int i = 0; i < 6; ++i) r[i] = t.trimmed().isEmpty() || t.contains(QString::number(i + 1));
    return r;
}

// Reads just the first row in key order. NULL is tested before toInt wherever 0 is a real choice,
// since toInt also gives 0 for NULL.
TOpcoesFormularios LeOpcoesFormularios(TvdConnection& c, const QString& cdEmpresa, bool* existe) {
    TOpcoesFormularios o;
    QSqlQuery q = c.Executa(QStringLiteral("SELECT * FROM emrFormularioINI WHERE cdEmpresa = ") + ListaSQL::Codigo(cdEmpresa) +
                                QStringLiteral(" ORDER BY cdFormularioINI"),
                            QStringLiteral("LeOpcoesFormularios"));
    const bool tem = q.next();
    if (existe) *existe = tem;
    if (!tem) {
        o.preenchimento = 0;
        o.fasesRacao = FasesRacaoDoTexto({});
        return o;
    }
    // Anything but S or N leaves composicaoParto at -1, none chosen.
    const QString morte = texto(q, "flPartoComMorte");
    if (morte == QLatin1String("S")) o.composicaoParto = 1;
    else if (morte == QLatin1String("N")) o.composicaoParto = 0;
    if (!q.value("nuOpcaoQtdeLinhas").isNull()) {
        const int n = q.value("nuOpcaoQtdeLinhas").toInt();
        // A stored 8 or 10 is kept and any other number becomes 12, so 9 reads as 12; NULL skips
        // this and leaves 0.
        o.linhasParto = n == 8 || n == 10 ? n : 12;
    }
    // Only a stored 0 selects the individual model; NULL and other numbers give 1.
    o.modeloCioLeitoa = !q.value("nuModeloCioLeitoa").isNull() && q.value("nuModeloCioLeitoa").toInt() == 0 ? 0 : 1;
    o.rodapeRacoes = texto(q, "flRodapeTiposRacao") == QLatin1String("S");
    o.imprimirDatasRacao = texto(q, "flImprimirDataRacao") == QLatin1String("S");
    o.opcaoRacao = q.value("flRodapeTiposRacao2").isNull() ? -1 : q.value("flRodapeTiposRacao2").toInt();
    o.fasesRacao = FasesRacaoDoTexto(texto(q, "flFasesRacao"));
    o.imprimirExemplo = texto(q, "flImprimirLinhaExemplo") == QLatin1String("S");
    o.preenchimento = texto(q, "flPreenchimentoAutomatico") == QLatin1String("S") ? 1 : 0;
    if (!q.value("nuOpcaoMorteMovimentacao").isNull()) o.opcaoMorteMovimentacao = q.value("nuOpcaoMorteMovimentacao").toInt();
    o.rodapeVacinas = texto(q, "flRodapeVacinas") == QLatin1String("S");
    return o;
}

void GravaOpcoesFormularios(TvdConnection& c, const QString& cdEmpresa, const TOpcoesFormularios& o) {
    const QString empresa = ListaSQL::Codigo(cdEmpresa);
    const bool comMorte = o.composicaoParto == 1;
    // The phases are all passed as visible because the screen's Opcoes() has already cleared those
    // whose button is hidden.
    const std::array<bool, 6> todas{true, true, true, true, true, true};
    const QString fases = TextoFasesRacao(o.rodapeRacoes, o.opcaoRacao, o.fasesRacao, todas);
    // One list serves both the update and the insert, so a new row and an existing one get the
    // same columns.
    const TCamposSQL campos{
        {QStringLiteral("flPartoComMorte"), sn(comMorte)},
        {QStringLiteral("flPartoComMovimentacao"), sn(comMorte)},
        {QStringLiteral("nuOpcaoQtdeLinhas"), QString::number(o.linhasParto == 8 || o.linhasParto == 10 ? o.linhasParto : 12)},
        {QStringLiteral("nuModeloCioLeitoa"), QString::number(o.modeloCioLeitoa == 0 ? 0 : 1)},
        {QStringLiteral("flRodapeTiposRacao"), sn(o.rodapeRacoes)},
        {QStringLiteral("flImprimirDataRacao"), sn(o.imprimirDatasRacao)},
        {QStringLiteral("flRodapeTiposRacao2"), o.opcaoRacao < 0 ? QStringLiteral("NULL") : QString::number(o.opcaoRacao)},
        {QStringLiteral("flFasesRacao"), TextoOuNuloSQL(fases)},
        {QStringLiteral("flImprimirLinhaExemplo"), sn(o.imprimirExemplo)},
        {QStringLiteral("flPreenchimentoAutomatico"), sn(o.preenchimento == 1)},
        {QStringLiteral("flConsiderarDoadora"), sn(true)},
        {QStringLiteral("nuOpcaoMorteMovimentacao"), QString::number(std::max(0, o.opcaoMorteMovimentacao))},
        {QStringLiteral("flRodapeVacinas"), sn(o.rodapeVacinas)},
    };
    TEscopoTransacao t(c);
    TvdQuery q(&c);
    QSqlQuery existe = c.Executa(QStringLiteral("SELECT cdFormularioINI FROM emrFormularioINI WHERE cdEmpresa = ") + empresa,
                                 QStringLiteral("GravaOpcoesFormularios"));
    if (existe.next()) {
        vdCustomSQL.SQLUpdate(q, kTabela, campos, {{QStringLiteral("cdEmpresa"), empresa}});
    } else {
        // The farm's first save: its row is created here (a unique key on the farm guards two at once).
        QSqlQuery g = c.Executa(QStringLiteral("SELECT GEN_ID(SEQ_EMRFORMULARIOINI, 1) FROM RDB$DATABASE"), QStringLiteral("GravaOpcoesFormularios"));
        g.next();
        // The key and the farm go in front for the insert alone; an update must leave both as they
        // are.
        TCamposSQL novo{{QStringLiteral("cdFormularioINI"), QString::number(g.value(0).toLongLong())}, {QStringLiteral("cdEmpresa"), empresa}};
        novo += campos;
        vdCustomSQL.SQLInsert(q, kTabela, novo);
    }
    t.Commit();
}

void LeIniFormularios(int& opcaoNumFichas, bool& anotarMatrizes) {
    TIniFile& ini = IniSistema();
    if (ini.SectionExists(QStringLiteral("FormCioMarra"))) {
        bool ok = false;
        // A failed toInt yields 0, which is a valid choice here, so ok has to be checked as well
        // as the range 0 to 2.
        const int v = ini.ReadString(QStringLiteral("FormCioMarra"), QStringLiteral("OpcaoNumFichas")).trimmed().toInt(&ok);
        if (ok && v >= 0 && v <= 2) opcaoNumFichas = v;
    }
    if (ini.SectionExists(QStringLiteral("FormMatriz"))) {
        const QString v = ini.ReadString(QStringLiteral("FormMatriz"), QStringLiteral("AnotarMatrizes")).trimmed();
        // Text other than exactly S or N leaves the caller's value.
        if (v == QLatin1String("S") || v == QLatin1String("N")) anotarMatrizes = v == QLatin1String("S");
    }
}

void GravaIniFormularios(int opcaoNumFichas, bool anotarMatrizes) {
    GravaIniSistema(QStringLiteral("FormCioMarra"), QStringLiteral("OpcaoNumFichas"), QString::number(opcaoNumFichas));
    GravaIniSistema(QStringLiteral("FormMatriz"), QStringLiteral("AnotarMatrizes"), anotarMatrizes ? QStringLiteral("S") : QStringLiteral("N"));
}
