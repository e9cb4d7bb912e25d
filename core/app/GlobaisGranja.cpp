#include "core/app/GlobaisGranja.h"

#include "core/db/vdConnection.h"
#include "core/text/LogFile.h"
#include "core/util/Excecoes.h"
#include "core/util/IniFile.h"
#include "core/util/SistemaIni.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

TGlobaisGranja& GlobaisGranja() {
    static TGlobaisGranja g;
    return g;
}

QString PegaFiltroTodasGranjas() { return QStringLiteral("cdEmpresa >= 0"); }

void DefineEmpresaGlobais(TGlobaisGranja& g, const QString& cdEmpresa) {
    g.cdEmpresa = cdEmpresa.trimmed();
    g.Consolidado = g.cdEmpresa == QLatin1String("0");
    g.FiltroEmpresa = g.Consolidado ? PegaFiltroTodasGranjas() : QStringLiteral("cdEmpresa = ") + g.cdEmpresa;
}

namespace {
int codigoEmpresa(const TGlobaisGranja& g) {
    bool ok = false;
    const int cd = g.cdEmpresa.toInt(&ok);
    if (!ok) throw EvdErro(QStringLiteral("Granja inválida: ") + g.cdEmpresa);
    return cd;
}

QString primeiro(const QVariant& v) {
    const QString t = v.isNull() ? QString() : v.toString().trimmed();
    return t.left(1).toUpper();
}

int inteiro(const QVariant& v, int padrao) {
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return v.isNull() || !ok ? padrao : n;
}

void termos(const QString& fl, bool traduz, const char* cod, const char* sing, const char* plur, const char* cod2,
            const char* sing2, const char* plur2, TTermoCategoria& t) {
    if (traduz || fl == QLatin1String(cod)) t = {QString::fromUtf8(cod), QString::fromUtf8(sing), QString::fromUtf8(plur)};
    else t = {QString::fromUtf8(cod2), QString::fromUtf8(sing2), QString::fromUtf8(plur2)};
}

const char* const kFases[] = {"PC", "C", "RC", "T"};
}  // namespace

void CarregaConfiguracaoGranja(TvdConnection& conexao, TGlobaisGranja& g, bool traducaoAtiva) {
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT * FROM emrEmpresa WHERE cdEmpresa = ") +
                                  QString::number(codigoEmpresa(g)));
    if (q.next()) {
        const QSqlRecord r = q.record();
        const auto v = [&](const char* c) { return r.value(QLatin1String(c)); };
        for (int i = 0; i < r.count(); ++i) {
            const QString nome = r.fieldName(i).toLower();
            if (nome.startsWith(QLatin1String("fl"))) g.flags.insert(nome, primeiro(r.value(i)));
        }
        if (g.Flag(QStringLiteral("flLocalizacao")).isEmpty()) g.flags.insert(QStringLiteral("fllocalizacao"), QStringLiteral("N"));
        g.flNuMontas = inteiro(v("flNuMontas"), 0);
        if (!v("flLoteDesmAno").isNull()) g.flLoteDesmAno = inteiro(v("flLoteDesmAno"), g.flLoteDesmAno);
        g.nuDiasBanda = v("nuDiasBanda").toString().trimmed();
        g.daBaseBanda = v("daBaseBanda").toDate();
        g.flDigitacaoMatriz = v("flDigitacaoMatriz").toString().trimmed();
        const QString id1 = g.Flag(QStringLiteral("flID1"));
        if (id1 == QLatin1String("B")) g.ID1 = {QStringLiteral("B"), QStringLiteral("Brinco"), QStringLiteral("%p já cadastrado.")};
        else if (id1 == QLatin1String("M")) g.ID1 = {QStringLiteral("M"), QStringLiteral("Mossa"), QStringLiteral("%p já cadastrada.")};
        else if (id1 == QLatin1String("T")) g.ID1 = {QStringLiteral("T"), QStringLiteral("Tatuagem"), QStringLiteral("%p já cadastrada.")};
        const QString id2 = g.Flag(QStringLiteral("flID2"));
        if (id2 == QLatin1String("B")) g.ID2 = {QStringLiteral("B"), QStringLiteral("Brinco"), {}};
        else if (id2 == QLatin1String("M")) g.ID2 = {QStringLiteral("M"), QStringLiteral("Mossa"), {}};
        else if (id2 == QLatin1String("N")) g.ID2 = {QStringLiteral("N"), QStringLiteral("Não utiliza"), {}};
        else if (id2 == QLatin1String("T")) g.ID2 = {QStringLiteral("T"), QStringLiteral("Tatuagem"), {}};
        termos(g.Flag(QStringLiteral("flNome1")), traducaoAtiva, "M", "Marrã", "Marrãs", "L", "Leitoa", "Leitoas", g.Nome1);
        termos(g.Flag(QStringLiteral("flNome2")), traducaoAtiva, "T", "Terminado", "Terminados", "C", "Cevado", "Cevados", g.Nome2);
        termos(g.Flag(QStringLiteral("flNome3")), traducaoAtiva, "R", "Reprodutor", "Reprodutores", "M", "Macho", "Machos", g.Nome3);
        termos(g.Flag(QStringLiteral("flNome4")), traducaoAtiva, "H", "Hospital", "", "E", "Enfermaria", "", g.Nome4);
        g.flProducaoRacaoPeloConsumo = g.FlagS(QStringLiteral("flProducaoRacaoPeloConsumo"));
        g.flConsumoRacaoPelaCompra = g.FlagS(QStringLiteral("flConsumoRacaoPelaCompra"));
        g.flConsumoVacinaPelaCompra = g.FlagS(QStringLiteral("flConsumoVacinaPelaCompra"));
        g.flConsumoMaterialPelaCompra = g.FlagS(QStringLiteral("flConsumoMaterialPelaCompra"));
    }
    QSqlQuery c = conexao.Executa(QStringLiteral("SELECT FIRST 1 * FROM emrConfig"));
    if (c.next()) {
        const QSqlRecord r = c.record();
        const auto n = [&](const char* col, int atual) { return inteiro(r.value(QLatin1String(col)), atual); };
        g.nuCasasDecVlCompraVacina = n("nuCasasDecVlCompraVacina", g.nuCasasDecVlCompraVacina);
        g.nuCasasDecVlVendaVacina = n("nuCasasDecVlVendaVacina", g.nuCasasDecVlVendaVacina);
        g.nuCasasDecQtCompraVacina = n("nuCasasDecQtCompraVacina", g.nuCasasDecQtCompraVacina);
        g.nuCasasDecQtVendaVacina = n("nuCasasDecQtVendaVacina", g.nuCasasDecQtVendaVacina);
        g.nuCasasDecVlCompraMaterial = n("nuCasasDecVlCompraMaterial", g.nuCasasDecVlCompraMaterial);
        g.flEmpresaGlobalVisivel = r.value(QStringLiteral("flEmpresaGlobalVisivel")).toString().trimmed();
        g.flPainelVisivel = r.value(QStringLiteral("flPainelVisivel")).toString().trimmed() == QLatin1String("S");
    }
    if (g.Consolidado) {
        // All farms: a phase counts when any farm works it.
        QSqlQuery m = conexao.Executa(QStringLiteral(
            "SELECT MAX(flReproducao), MAX(flMaternidade), MAX(flPreCreche), MAX(flCreche), MAX(flRecria), "
            "MAX(flTerminacao) FROM emrEmpresa WHERE cdEmpresa > 0"));
        if (m.next()) {
            const char* const fases[] = {"flreproducao", "flmaternidade", "flprecreche", "flcreche", "flrecria", "flterminacao"};
            for (int i = 0; i < 6; ++i) g.flags.insert(QLatin1String(fases[i]), primeiro(m.value(i)));
        }
    }
}

void CarregaMetasGranja(TvdConnection& conexao, TGlobaisGranja& g) {
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT FIRST 1 * FROM emrMetaSuino WHERE cdEmpresa = ") +
                                  QString::number(codigoEmpresa(g)));
    g.metas.clear();
    if (!q.next()) return;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i) {
        const QString nome = r.fieldName(i).toLower();
        if (nome == QLatin1String("flutilizacormetamirel")) g.flUtilizaCorMetaMirel = primeiro(r.value(i));
        else if (nome == QLatin1String("coracimameta")) g.CorAcimaMeta = r.value(i).toInt();
        else if (nome == QLatin1String("corabaixometa")) g.CorAbaixoMeta = r.value(i).toInt();
        else if (nome != QLatin1String("cdmetasuino") && nome != QLatin1String("cdempresa")) g.metas.insert(nome, r.value(i).toDouble());
    }
    // The maternity's lactation days are those of the reproduction goal.
    g.metas.insert(QStringLiteral("diaslactacao_m"), g.Meta(QStringLiteral("DiasLactacao_R")));
}

void CalculaParametrosConversao(TGlobaisGranja& g) {
    bool faltaAlgum = false;
    for (const char* f : kFases) {
        const QString s = QLatin1Char('_') + QLatin1String(f);
        TParametrosConversao p;
        const double idadeConv = g.Meta(QStringLiteral("IdadeConv") + s);
        const double pesoConv = g.Meta(QStringLiteral("PesoProjecaoConv") + s);
        const double descConv = g.Meta(QStringLiteral("DescontoConv") + s);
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
            TParametrosConversao& p = g.conversao[QLatin1String(f)];
            const auto le = [&](const QString& chave, double metaPadrao, bool inteiroApenas) {
                if (!ini.ValueExists(secao, chave)) return metaPadrao;
                const QString t = ini.ReadString(secao, chave, {}).trimmed();
                return inteiroApenas ? double(t.toInt()) : QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
            };
            if (p.idadeSaida == 0) p.idadeSaida = le(QStringLiteral("IdadeSaida") + s, g.Meta(QStringLiteral("IdadeConv") + s), true);
            if (p.pesoProjetado == 0)
                p.pesoProjetado = le(QStringLiteral("PesoProjecaoConv") + s, g.Meta(QStringLiteral("PesoProjecaoConv") + s), false);
            if (p.desconto == 0) p.desconto = le(QStringLiteral("DescontoConv") + s, g.Meta(QStringLiteral("DescontoConv") + s), true);
        }
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("CalculaParametrosConversao: ") + MensagemDaExcecao(e));
    }
}

void CarregaDadosGranja(TvdConnection& conexao, TGlobaisGranja& g, bool traducaoAtiva) {
    CarregaConfiguracaoGranja(conexao, g, traducaoAtiva);
    CarregaMetasGranja(conexao, g);
    CalculaParametrosConversao(g);
}
