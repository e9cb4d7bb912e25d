#pragma once
// The current farm's settings, goals and conversion-projection parameters, read once per
// farm choice so that every window reads them here instead of asking the database again.
// Part of the context: the farm filter and the all-farms flag live here too.
#include <QDate>
#include <QHash>
#include <QString>

class TvdConnection;

struct TIdentificacaoAnimal {
    QString codigo;
    QString nome;
    QString msgDuplicado;  // "%p já cadastrado."
};

struct TTermoCategoria {
    QString codigo;
    QString singular;
    QString plural;
};

struct TParametrosConversao {
    double idadeSaida = 0;
    double pesoProjetado = 0;
    double desconto = 0;
};

struct TGlobaisGranja {
    // Context of the farm choice.
    QString cdEmpresa;
    QString FiltroEmpresa;
    bool Consolidado = false;

    // One text per emrEmpresa flag column (first character, empty when empty): flCalendario,
    // flSemana1Ano, flInicioSemana, flSPS, flReproducao ... read with Flag("flX").
    QHash<QString, QString> flags;
    QString Flag(const QString& coluna) const { return flags.value(coluna.toLower()); }
    bool FlagS(const QString& coluna) const { return Flag(coluna) == QLatin1String("S"); }

    int flNuMontas = 0;
    int flLoteDesmAno = 0;
    QString nuDiasBanda;
    QString flDigitacaoMatriz;
    QDate daBaseBanda;
    TIdentificacaoAnimal ID1{QStringLiteral("B"), QStringLiteral("Brinco"), QStringLiteral("%p já cadastrado.")};
    TIdentificacaoAnimal ID2{QStringLiteral("N"), QStringLiteral("Não utiliza"), {}};
    TTermoCategoria Nome1, Nome2, Nome3;
    TTermoCategoria Nome4;  // plural unused
    bool flProducaoRacaoPeloConsumo = false;
    bool flConsumoRacaoPelaCompra = false;
    bool flConsumoVacinaPelaCompra = false;
    bool flConsumoMaterialPelaCompra = false;

    // From the first emrConfig row.
    int nuCasasDecVlCompraVacina = 2, nuCasasDecVlVendaVacina = 2, nuCasasDecQtCompraVacina = 2,
        nuCasasDecQtVendaVacina = 2, nuCasasDecVlCompraMaterial = 2;
    QString flEmpresaGlobalVisivel;
    bool flPainelVisivel = false;

    // Goals of emrMetaSuino by column name (case-insensitive): Meta("IdadeSaida_T").
    QString flUtilizaCorMetaMirel;
    int CorAcimaMeta = 0;
    int CorAbaixoMeta = 0;
    QHash<QString, double> metas;
    double Meta(const QString& coluna) const { return metas.value(coluna.toLower()); }

    // Per phase "PC", "C", "RC", "T".
    QHash<QString, TParametrosConversao> conversao;
};

TGlobaisGranja& GlobaisGranja();

// The farm becomes current: code, filter and the all-farms flag.
void DefineEmpresaGlobais(TGlobaisGranja& g, const QString& cdEmpresa);
// "cdEmpresa >= 0"
QString PegaFiltroTodasGranjas();

// The farm row, the first emrConfig row and, for farm "0", the phase maxima of all farms.
void CarregaConfiguracaoGranja(TvdConnection& conexao, TGlobaisGranja& g, bool traducaoAtiva);
void CarregaMetasGranja(TvdConnection& conexao, TGlobaisGranja& g);
// From the goals, then Sistema.ini [RelManejo] for what is still zero.
void CalculaParametrosConversao(TGlobaisGranja& g);
// All three, in order.
void CarregaDadosGranja(TvdConnection& conexao, TGlobaisGranja& g, bool traducaoAtiva);
