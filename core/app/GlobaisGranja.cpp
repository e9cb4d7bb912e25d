/*
 * Holds the settings of the current farm and loads them from the database. CarregaDadosGranja
 * reads the farm's flags and the general configuration, then its goals, and derives the feed
 * conversion parameters from those goals. Statements elsewhere take their farm condition from
 * FiltroEmpresa, which works from cdEmpresa and, for the process-wide context, from the list of
 * farms left out. Flags and goals go to a named field when the column has one and to a map
 * otherwise, so callers can ask for either kind by column name.
 */
#include "core/app/GlobaisGranja.h"
#include "core/app/GranjasExcluidas.h"

#include "core/herd/Fases.h"

#include "core/db/vdConnection.h"
#include "core/text/LogFile.h"
#include "core/util/Excecoes.h"
#include "core/util/IniFile.h"
#include "core/util/SistemaIni.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
TGlobaisGranja& contexto() {
    // A function static is built on first use, so other static objects may call this before
    // ContextoGranja below is bound to it.
    static TGlobaisGranja g;
    return g;
}

int codigoEmpresa(const TGlobaisGranja& g) {
    bool ok = false;
    const int cd = g.cdEmpresa.trimmed().toInt(&ok);
    // An empty or non-numeric farm raises instead of giving a condition, so no statement runs for
    // an undefined farm; " 7 " is accepted as 7.
    if (!ok) throw EvdErro(QStringLiteral("Granja inválida: \"%1\".").arg(g.cdEmpresa));
    return cd;
}
}  // namespace

TGlobaisGranja& ContextoGranja = contexto();

QString PegaFiltroTodasGranjas() { return QStringLiteral("cdEmpresa >= 0"); }

QList<int>& GranjasExcluidasConsolidado() {
    // The list belongs to the process-wide context alone, which is why the functions below compare
    // the address of g with it before using the list.
    static QList<int> excluidas;
    return excluidas;
}

void DefineEmpresaGlobais(TGlobaisGranja& g, const QString& cdEmpresa) {
    g.cdEmpresa = cdEmpresa.trimmed();
    // A left-out list holds only for the view it was made for, so setting the farm empties it,
    // even when the code is the same. Other TGlobaisGranja objects leave it alone. Code that
    // switches farms for a while must save the list first, as TEscopoGranja does.
    if (&g == &contexto()) GranjasExcluidasConsolidado().clear();
}

QString MontaFiltroGranjasExcluidas(const QList<int>& naoSelecionadas) {
    // Starting with 0 keeps the IN list valid when nothing else is added: an empty list gives
    // "cdEmpresa NOT IN (0)", and 3, 0, 7 gives "cdEmpresa NOT IN (0,3,7)".
    QString r = QStringLiteral("cdEmpresa NOT IN (0");
    for (int c : naoSelecionadas)
        if (c != 0) r += QLatin1Char(',') + QString::number(c);
    return r + QLatin1Char(')');
}

QString FiltroEmpresa(const TGlobaisGranja& g, TGranjaZero zero) {
    const int cd = codigoEmpresa(g);
    // Farm 0 widens to all farms only when the caller asks for it through zero; otherwise it is an
    // ordinary code and gives "cdEmpresa = 0". Farm 5 gives "cdEmpresa = 5" in both cases. With
    // farm 3 left out of the process-wide context, the wide form becomes "cdEmpresa NOT IN (0,3)".
    if (cd == 0 && zero == TGranjaZero::TodasAsGranjas)
        return &g != &contexto() || GranjasExcluidasConsolidado().isEmpty() ? PegaFiltroTodasGranjas()
                                                                              : MontaFiltroGranjasExcluidas(GranjasExcluidasConsolidado());
    return QStringLiteral("cdEmpresa = ") + QString::number(cd);
}

QString FiltroEmpresa(TGranjaZero zero) { return FiltroEmpresa(contexto(), zero); }

namespace {

// Reduces a flag to one upper-case letter: " sim" becomes "S", and null or blank becomes an empty
// string.
QString primeiro(const QVariant& v) {
    const QString t = v.isNull() ? QString() : v.toString().trimmed();
    return t.left(1).toUpper();
}

// Null, blank and text that is not a whole number, such as "2.5", all give padrao.
int inteiro(const QVariant& v, int padrao) {
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return v.isNull() || !ok ? padrao : n;
}

// The flag columns held in named fields, by lower-case column name.
const QHash<QString, QString TGlobaisGranja::*>& flagsNomeadas() {
    using G = TGlobaisGranja;
    // Keys must be in lower case, because Flag and DefineFlag lower the column name before looking
    // it up. A column added here moves from the flags map to its field for reading and writing
    // alike.
    static const QHash<QString, QString G::*> t{
        {QStringLiteral("flsps"), &G::flSPS},
        {QStringLiteral("flhospital"), &G::flHospital},
        {QStringLiteral("flreproducao"), &G::flReproducao},
        {QStringLiteral("flmaternidade"), &G::flMaternidade},
        {QStringLiteral("flprecreche"), &G::flPreCreche},
        {QStringLiteral("flcreche"), &G::flCreche},
        {QStringLiteral("flrecria"), &G::flRecria},
        {QStringLiteral("flterminacao"), &G::flTerminacao},
        {QStringLiteral("fllocalizacao"), &G::flLocalizacao},
        {QStringLiteral("flcalendario"), &G::flCalendario},
        {QStringLiteral("flnome1"), &G::flNome1},
        {QStringLiteral("flnome2"), &G::flNome2},
        {QStringLiteral("flnome3"), &G::flNome3},
        {QStringLiteral("flnome4"), &G::flNome4},
        {QStringLiteral("flid1"), &G::flID1},
        {QStringLiteral("flid2"), &G::flID2},
        {QStringLiteral("flpesomatriz"), &G::flPesoMatriz},
        {QStringLiteral("flespessuratoucinhomatriz"), &G::flEspessuraToucinhoMatriz},
        {QStringLiteral("flscorecorporalmatriz"), &G::flScoreCorporalMatriz},
        {QStringLiteral("flleitoesbaixaviabilidade"), &G::flLeitoesBaixaViabilidade},
        {QStringLiteral("fldigitacaomatriz"), &G::flDigitacaoMatriz},
    };
    return t;
}

// The goal columns held in named fields; the maternity's lactation days are the reproduction's.
const QHash<QString, double TGlobaisGranja::*>& metasNomeadas() {
    using G = TGlobaisGranja;
    static const QHash<QString, double G::*> t{
        {QStringLiteral("diasgestacao_r"), &G::DiasGestacao_R},
        {QStringLiteral("diaslactacao_r"), &G::DiasLactacao_R},
        {QStringLiteral("diaslactacao_m"), &G::DiasLactacao_R},
        {QStringLiteral("idcio_r"), &G::IDCio_R},
        {QStringLiteral("idadecoberturaleitoa_r"), &G::IdadeCoberturaLeitoa_R},
    };
    return t;
}

// Phase suffixes of the goal columns, as in "IdadeSaida_PC", and also the keys of the conversao
// map.
const char* const kFases[] = {"PC", "C", "RC", "T"};
}  // namespace

QString TGlobaisGranja::Flag(const QString& coluna) const {
    const QString k = coluna.toLower();
    const auto it = flagsNomeadas().constFind(k);
    // A flag that was never loaded gives an empty string, not an error.
    return it != flagsNomeadas().constEnd() ? this->*(*it) : flags.value(k);
}

void TGlobaisGranja::DefineFlag(const QString& coluna, const QString& valor) {
    const QString k = coluna.toLower();
    // Uses the same table as Flag, so a value written here is read back from the same place.
    const auto it = flagsNomeadas().constFind(k);
    if (it != flagsNomeadas().constEnd()) this->*(*it) = valor;
    else flags.insert(k, valor);
}

double TGlobaisGranja::Meta(const QString& coluna) const {
    const auto it = metasNomeadas().constFind(coluna.toLower());
    return it != metasNomeadas().constEnd() ? this->*(*it) : metas.value(coluna);
}

void TGlobaisGranja::DefineMeta(const QString& coluna, double valor) {
    const auto it = metasNomeadas().constFind(coluna.toLower());
    if (it != metasNomeadas().constEnd()) this->*(*it) = valor;
    else metas.insert(coluna, valor);
}

TTermoCategoria TGlobaisGranja::Termo(int n) const {
    struct Par {
        const QString TGlobaisGranja::*flag;
        const char *cod, *sing, *plur, *cod2, *sing2, *plur2;
    };
    // Each row holds the farm's flag, then the first wording with its letter, then the
    // alternative; the row order is the n that callers pass, from 1 to 4.
    static const Par pares[] = {
        {&TGlobaisGranja::flNome1, "M", "Marrã", "Marrãs", "L", "Leitoa", "Leitoas"},
        {&TGlobaisGranja::flNome2, "T", "Terminado", "Terminados", "C", "Cevado", "Cevados"},
        {&TGlobaisGranja::flNome3, "R", "Reprodutor", "Reprodutores", "M", "Macho", "Machos"},
        {&TGlobaisGranja::flNome4, "H", "Hospital", "", "E", "Enfermaria", ""},
    };
    if (n < 1 || n > 4) return {};
    const Par& p = pares[n - 1];
    // An active translation takes the first wording whatever the flag says. Without it, only the
    // exact letter does: flNome1 "M" gives "Marrã", while "L", blank or any other value gives
    // "Leitoa".
    if (traducaoAtiva || this->*p.flag == QLatin1String(p.cod))
        return {QString::fromUtf8(p.cod), QString::fromUtf8(p.sing), QString::fromUtf8(p.plur)};
    return {QString::fromUtf8(p.cod2), QString::fromUtf8(p.sing2), QString::fromUtf8(p.plur2)};
}

// Tested from the last phase backwards, so the first hit is the furthest one worked: a farm with
// flCreche and flRecria gives 5. Without any of the four the result is 0.
int TGlobaisGranja::UltimaFaseLote() const {
    if (Tem(flTerminacao)) return 6;
    if (Tem(flRecria)) return 5;
    if (Tem(flCreche)) return 4;
    if (Tem(flPreCreche)) return 3;
    return 0;
}

// The result tells whether the farm has a row in emrEmpresa; the general configuration and the
// integrator are read either way. An invalid farm code raises before the first query.
bool CarregaConfiguracaoGranja(TvdConnection& conexao, TGlobaisGranja& g, bool traducaoAtiva) {
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT * FROM emrEmpresa WHERE cdEmpresa = ") +
                                  QString::number(codigoEmpresa(g)));
    // Set before the row is read because Termo, called further down, depends on it.
    g.traducaoAtiva = traducaoAtiva;
    const bool achou = q.next();
    if (achou) {
        const QSqlRecord r = q.record();
        const auto v = [&](const char* c) { return r.value(QLatin1String(c)); };
        for (int i = 0; i < r.count(); ++i) {
            const QString nome = r.fieldName(i).toLower();
            // Every "fl" column is cut to its first letter here. The ones that hold a number or
            // longer text are read again from the record below, so those lines must stay after
            // this loop.
            if (nome.startsWith(QLatin1String("fl"))) g.DefineFlag(nome, primeiro(r.value(i)));
        }
        if (g.flLocalizacao.isEmpty()) g.flLocalizacao = QStringLiteral("N");
        // A null flNuMontas becomes 0, whereas a null flLoteDesmAno on the next line keeps the
        // value g already has.
        g.flNuMontas = inteiro(v("flNuMontas"), 0);
        if (!v("flLoteDesmAno").isNull()) g.flLoteDesmAno = inteiro(v("flLoteDesmAno"), g.flLoteDesmAno);
        g.nuDiasBanda = v("nuDiasBanda").toString().trimmed();
        g.daBaseBanda = v("daBaseBanda").toDate();
        // Replaces the single letter the loop stored with the whole trimmed text, its case
        // unchanged.
        g.flDigitacaoMatriz = v("flDigitacaoMatriz").toString().trimmed();
        const QString id1 = g.flID1;
        if (id1 == QLatin1String("B")) g.ID1 = {QStringLiteral("B"), QStringLiteral("Brinco"), QStringLiteral("%p já cadastrado.")};
        else if (id1 == QLatin1String("M")) g.ID1 = {QStringLiteral("M"), QStringLiteral("Mossa"), QStringLiteral("%p já cadastrada.")};
        else if (id1 == QLatin1String("T")) g.ID1 = {QStringLiteral("T"), QStringLiteral("Tatuagem"), QStringLiteral("%p já cadastrada.")};
        const QString id2 = g.flID2;
        if (id2 == QLatin1String("B")) g.ID2 = {QStringLiteral("B"), QStringLiteral("Brinco"), {}};
        else if (id2 == QLatin1String("M")) g.ID2 = {QStringLiteral("M"), QStringLiteral("Mossa"), {}};
        else if (id2 == QLatin1String("N")) g.ID2 = {QStringLiteral("N"), QStringLiteral("Não utiliza"), {}};
        else if (id2 == QLatin1String("T")) g.ID2 = {QStringLiteral("T"), QStringLiteral("Tatuagem"), {}};
        // Termo reads flNome1 to flNome4, so the terms can be taken only after the loop has filled
        // them.
        g.Nome1 = g.Termo(1);
        g.Nome2 = g.Termo(2);
        g.Nome3 = g.Termo(3);
        g.Nome4 = g.Termo(4);
        // These switches are copies of flags the loop has just stored; a later DefineFlag does not
        // change them.
        g.flProducaoRacaoPeloConsumo = g.FlagS(QStringLiteral("flProducaoRacaoPeloConsumo"));
        g.flConsumoRacaoPelaCompra = g.FlagS(QStringLiteral("flConsumoRacaoPelaCompra"));
        g.flConsumoVacinaPelaCompra = g.FlagS(QStringLiteral("flConsumoVacinaPelaCompra"));
        g.flConsumoMaterialPelaCompra = g.FlagS(QStringLiteral("flConsumoMaterialPelaCompra"));
    }
    QSqlQuery c = conexao.Executa(QStringLiteral("SELECT FIRST 1 * FROM emrConfig"));
    if (c.next()) {
        const QSqlRecord r = c.record();
        // The current value serves as the default, so a null or absent column keeps the number of
        // decimals already in g.
        const auto n = [&](const char* col, int atual) { return inteiro(r.value(QLatin1String(col)), atual); };
        g.nuCasasDecVlCompraVacina = n("nuCasasDecVlCompraVacina", g.nuCasasDecVlCompraVacina);
        g.nuCasasDecVlVendaVacina = n("nuCasasDecVlVendaVacina", g.nuCasasDecVlVendaVacina);
        g.nuCasasDecQtCompraVacina = n("nuCasasDecQtCompraVacina", g.nuCasasDecQtCompraVacina);
        g.nuCasasDecQtVendaVacina = n("nuCasasDecQtVendaVacina", g.nuCasasDecQtVendaVacina);
        g.nuCasasDecVlCompraMaterial = n("nuCasasDecVlCompraMaterial", g.nuCasasDecVlCompraMaterial);
        g.flEmpresaGlobalVisivel = r.value(QStringLiteral("flEmpresaGlobalVisivel")).toString().trimmed();
        g.flPainelVisivel = r.value(QStringLiteral("flPainelVisivel")).toString().trimmed() == QLatin1String("S");
    }
    // Cleared before the query, since the query may raise; a previous load would otherwise leave
    // its integrator behind.
    g.nmIntegradora.clear();
    g.temConfigIntegradora = false;
    try {
        QSqlQuery i = conexao.Executa(QStringLiteral("SELECT nmIntegradora FROM emrConfigIntegradora"));
        if (i.next()) {
            g.temConfigIntegradora = true;
            g.nmIntegradora = i.value(0).toString().trimmed();
        }
    } catch (const EvdErro&) {
        // An installation without the table is an independent farm.
    }
    // Runs last so that the phases gathered from all farms replace those read from farm 0's own
    // row.
    if (g.Consolidado()) {
        // All farms: a phase counts when any farm works it.
        QSqlQuery m = conexao.Executa(SQLFasesTodasGranjas());
        if (m.next()) {
            // Matched by position with the columns of SQLFasesTodasGranjas; a change of order in
            // one needs the same change in the other.
            const char* const fases[] = {"flreproducao", "flmaternidade", "flprecreche", "flcreche", "flrecria", "flterminacao"};
            for (int i = 0; i < 6; ++i) g.DefineFlag(QLatin1String(fases[i]), primeiro(m.value(i)));
        }
    }
    return achou;
}

void CarregaMetasGranja(TvdConnection& conexao, TGlobaisGranja& g) {
    // Of several goals, the one with the lowest cdMetaSuino counts.
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT FIRST 1 * FROM emrMetaSuino WHERE cdEmpresa = ") +
                                  QString::number(codigoEmpresa(g)) + QStringLiteral(" ORDER BY cdMetaSuino"));
    // A farm without a goal has the built-in one, never the previous farm's.
    const TGlobaisGranja padrao;
    g.metas.clear();
    g.flUtilizaCorMetaMirel = padrao.flUtilizaCorMetaMirel;
    g.CorAcimaMeta = padrao.CorAcimaMeta;
    g.CorAbaixoMeta = padrao.CorAbaixoMeta;
    // Goes through the table rather than field by field, so a goal added to metasNomeadas is reset
    // too. All of this comes before the test for a row, which may end the method.
    for (auto it = metasNomeadas().cbegin(); it != metasNomeadas().cend(); ++it) g.*(it.value()) = padrao.*(it.value());
    if (!q.next()) return;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i) {
        const QString nome = r.fieldName(i).toLower();
        const QVariant v = r.value(i);
        // In this chain diaslactacao_m is passed over on purpose: it shares its field with
        // diaslactacao_r, and the later column of the two would otherwise win.
        if (nome == QLatin1String("flutilizacormetamirel")) g.flUtilizaCorMetaMirel = primeiro(v);
        else if (nome == QLatin1String("coracimameta")) g.CorAcimaMeta = v.toInt();
        else if (nome == QLatin1String("corabaixometa")) g.CorAbaixoMeta = v.toInt();
        else if (nome == QLatin1String("cdmetasuino") || nome == QLatin1String("cdempresa") ||
                 nome == QLatin1String("diaslactacao_m"))
            continue;
        else if (const auto m = metasNomeadas().constFind(nome); m != metasNomeadas().constEnd()) {
            // A null named goal keeps the built-in value set above; a null goal without a field is
            // stored as 0.
            if (!v.isNull()) g.*(m.value()) = v.toDouble();
        } else g.metas.insert(nome, v.toDouble());
    }
}

// Works in two passes. The first takes each phase's values from the goals, with the conversion
// goal ahead of the general one; the second, run only if some value is still 0, turns to
// Sistema.ini.
void CalculaParametrosConversao(TGlobaisGranja& g) {
    bool faltaAlgum = false;
    for (const char* f : kFases) {
        const QString s = QLatin1Char('_') + QLatin1String(f);
        TParametrosConversao p;
        const double idadeConv = g.Meta(QStringLiteral("IdadeConv") + s);
        const double pesoConv = g.Meta(QStringLiteral("PesoProjecaoConv") + s);
        const double descConv = g.Meta(QStringLiteral("DescontoConv") + s);
        // With a conversion age of 150 and an exit age of 160 the result is 150; with a conversion
        // age of 0 it is 160. The weight follows the same rule, and a discount not above 0 becomes
        // 1.
        p.idadeSaida = idadeConv > 0 ? idadeConv : g.Meta(QStringLiteral("IdadeSaida") + s);
        p.pesoProjetado = pesoConv > 0 ? pesoConv : g.Meta(QStringLiteral("PesoSaida") + s);
        p.desconto = descConv > 0 ? descConv : 1;
        if (p.idadeSaida == 0 || p.pesoProjetado == 0 || p.desconto == 0) faltaAlgum = true;
        g.conversao.insert(QLatin1String(f), p);
    }
    if (!faltaAlgum) return;
    try {
        TIniFile& ini = IniSistema();
        const QString secao = QStringLiteral("RelManejo");
        for (const char* f : kFases) {
            const QString s = QLatin1Char('_') + QLatin1String(f);
            // A reference into the map: the first pass inserted all the phases, so changes to p go
            // straight to the stored entry.
            TParametrosConversao& p = g.conversao[QLatin1String(f)];
            const auto le = [&](const QString& chave, double metaPadrao, bool inteiroApenas) {
                // A missing key falls back to the goal passed in, while a key that is present wins
                // even when its text is not a number and gives 0.
                if (!ini.ValueExists(secao, chave)) return metaPadrao;
                const QString t = ini.ReadString(secao, chave, {}).trimmed();
                // Decimals may be written with a comma: "97,5" is read as 97.5. The whole-number
                // form does not accept them.
                return inteiroApenas ? double(t.toInt()) : QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
            };
            if (p.idadeSaida == 0) p.idadeSaida = le(QStringLiteral("IdadeSaida") + s, g.Meta(QStringLiteral("IdadeConv") + s), true);
            // Only values still at 0 are filled, so the file never overrides a goal.
            if (p.pesoProjetado == 0)
                p.pesoProjetado = le(QStringLiteral("PesoProjecaoConv") + s, g.Meta(QStringLiteral("PesoProjecaoConv") + s), false);
            if (p.desconto == 0) p.desconto = le(QStringLiteral("DescontoConv") + s, g.Meta(QStringLiteral("DescontoConv") + s), true);
        }
    } catch (const std::exception& e) {
        // The error is logged and not passed on; the values worked out so far stay in g.
        GravaLogSQL(QStringLiteral("CalculaParametrosConversao: ") + MensagemDaExcecao(e));
    }
}

void CarregaDadosGranja(TvdConnection& conexao, TGlobaisGranja& g, bool traducaoAtiva) {
    // The order matters at the end: the conversion parameters are worked out from the goals, so
    // they come after CarregaMetasGranja.
    CarregaConfiguracaoGranja(conexao, g, traducaoAtiva);
    CarregaMetasGranja(conexao, g);
    CalculaParametrosConversao(g);
}
