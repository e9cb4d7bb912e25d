#pragma once
// The current farm's settings, goals and conversion-projection parameters, read once per
// farm choice so that every window reads them here instead of asking the database again.
// The current farm's code lives here and nowhere else (the application object's
// GetEmpresa reads it), so a change of farm reaches every reader at once.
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

// Goal columns by name, case ignored.
class TMetasGranja {
public:
    void insert(const QString& coluna, double valor) { m_valores.insert(coluna.toLower(), valor); }
    double value(const QString& coluna, double padrao = 0) const { return m_valores.value(coluna.toLower(), padrao); }
    bool contains(const QString& coluna) const { return m_valores.contains(coluna.toLower()); }
    void clear() { m_valores.clear(); }

private:
    QHash<QString, double> m_valores;
};

struct TGlobaisGranja {
    // The farm chosen; "0" is the consolidated view of every farm.
    QString cdEmpresa;
    bool Consolidado() const { return cdEmpresa == QLatin1String("0"); }
    // With translation on, the farm's terms are always the first ones ("Marrã", "Terminado" ...).
    bool traducaoAtiva = false;

    // emrEmpresa flags the herd code reads by name (first character; empty when the column is).
    QString flSPS = QStringLiteral("U");
    QString flHospital = QStringLiteral("N");
    // "S" when the farm has the phase; for farm "0", whether any farm has it.
    QString flReproducao = QStringLiteral("S"), flMaternidade = QStringLiteral("S"),
            flPreCreche = QStringLiteral("N"), flCreche = QStringLiteral("S"), flRecria = QStringLiteral("N"),
            flTerminacao = QStringLiteral("S");
    QString flLocalizacao = QStringLiteral("N");  // "N" also when the column is empty
    QString flCalendario = QStringLiteral("G");   // "S" the running-day calendar, anything else Gregorian
    // Terms: flNome1 "M" Marrã/Leitoa, flNome2 "T" Terminado/Cevado, flNome3 "R" Reprodutor/Macho,
    // flNome4 "H" Hospital/Enfermaria.
    QString flNome1, flNome2, flNome3, flNome4;
    // Identifications ("B" Brinco, "M" Mossa, "T" Tatuagem; flID2 "N" none).
    QString flID1 = QStringLiteral("B"), flID2 = QStringLiteral("N");
    QString flPesoMatriz = QStringLiteral("S"), flEspessuraToucinhoMatriz = QStringLiteral("N"),
            flScoreCorporalMatriz = QStringLiteral("N");
    QString flLeitoesBaixaViabilidade = QStringLiteral("N");  // "S": low-viability piglets counted at farrowing
    QString flDigitacaoMatriz;  // the whole text, not only its first character

    // Every other emrEmpresa flag column (first character, empty when empty):
    // flSemana1Ano, flInicioSemana ... Read any flag, named or not, with Flag("flX").
    QHash<QString, QString> flags;
    QString Flag(const QString& coluna) const;
    bool FlagS(const QString& coluna) const { return Flag(coluna) == QLatin1String("S"); }
    // Stores a flag column where Flag() finds it.
    void DefineFlag(const QString& coluna, const QString& valor);
    bool Tem(const QString& flag) const { return flag == QLatin1String("S"); }

    int flNuMontas = 0;
    int flLoteDesmAno = 0;
    // Mating groups: interval in days as text ("0" none) and the base date (invalid when unset).
    QString nuDiasBanda = QStringLiteral("0");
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

    // emrConfigIntegradora: the name (empty for an independent farm) and whether a row exists.
    QString nmIntegradora;
    bool temConfigIntegradora = false;

    // Goals of emrMetaSuino. The ones below are read by name and keep these values while the
    // farm has no goal for them; every other goal column is in metas. Read any with Meta("X").
    QString flUtilizaCorMetaMirel = QStringLiteral("N");
    int CorAcimaMeta = 0;
    int CorAbaixoMeta = 0;
    double DiasGestacao_R = 114;
    double DiasLactacao_R = 21;  // also the maternity's lactation days (DiasLactacao_M)
    double IDCio_R = 5;
    double IdadeCoberturaLeitoa_R = 220;
    TMetasGranja metas;
    double Meta(const QString& coluna) const;

    // Per phase "PC", "C", "RC", "T".
    QHash<QString, TParametrosConversao> conversao;

    // The discard cause of a false pregnancy (13; a customer variant of the main window
    // sets it after login). Not a farm setting: a change of farm keeps it.
    int cdCausaFalsaPrenhez = 13;

    // The start-up date: the day the main window opened (the income/expense report tells
    // overdue entries by it). Not a farm setting: a change of farm keeps it. Invalid: today.
    QDate dtInicializacao;
    QDate DataInicializacao() const { return dtInicializacao.isValid() ? dtInicializacao : QDate::currentDate(); }
    // The calendar kind of the farm's setting: 'S' running days, 'G' Gregorian dates.
    QChar TipoCalendario() const { return flCalendario == QLatin1String("S") ? QLatin1Char('S') : QLatin1Char('G'); }
    // The phase the herd management screen showed last (0: none remembered); it outlives the
    // screen, and the main window clears it when it is created. A change of farm keeps it.
    int UltimaFaseManejo = 0;
    // Salvage sales of dead animals (a customer mode): the death form offers no usable
    // carcass and may not undo a death whose animal such a sale used. Not a farm setting.
    bool ModoVendaAproveitamento = false;

    // The farm's words (Nome1..Nome4 hold them as loaded): n = 1 gilt, 2 finished pig, 3 boar, 4 sick bay.
    TTermoCategoria Termo(int n) const;
    QString TermoMarra() const { return Termo(1).singular; }
    QString TermoTerminado() const { return Termo(2).singular; }
    QString TermoReprodutor() const { return Termo(3).singular; }
    QString TermoHospital() const { return Termo(4).singular; }
    // The last batch phase: 6 finishing, 5 rearing, 4 nursery, 3 pre-nursery, else 0.
    int UltimaFaseLote() const;

    // Farm information screen: false while a page it shows failed to save; the main window gives
    // that screen the focus back when it finds it false. Not a farm setting.
    bool PaginaGravada = true;

    // Farm goals pages: stores a goal column where Meta() finds it.
    void DefineMeta(const QString& coluna, double valor);
};

// The one farm context: the current farm and its settings. Loaded at login and at every
// change of farm; tests set it directly.
extern TGlobaisGranja& ContextoGranja;

// The farm becomes current in g (code trimmed).
void DefineEmpresaGlobais(TGlobaisGranja& g, const QString& cdEmpresa);
// "cdEmpresa >= 0"
QString PegaFiltroTodasGranjas();
// What farm 0 means in the farm condition. The herd statements and the main window read it
// as the consolidated view of every farm; the registration and finance lists of core as the
// rows kept under farm 0 itself.
enum class TGranjaZero { TodasAsGranjas, SoAGranjaZero };
// The farm condition of every statement: "cdEmpresa = <farm>"; for farm 0 as `zero` says.
// A farm code that is not a number raises EvdErro instead of reaching the SQL text.
QString FiltroEmpresa(const TGlobaisGranja& g, TGranjaZero zero = TGranjaZero::TodasAsGranjas);
QString FiltroEmpresa(TGranjaZero zero = TGranjaZero::TodasAsGranjas);  // of ContextoGranja

// The farm row, the first emrConfig row, the integrator and, for farm "0", the phase maxima
// of all farms. False when the farm has no row (its settings then stay as they were).
bool CarregaConfiguracaoGranja(TvdConnection& conexao, TGlobaisGranja& g, bool traducaoAtiva);
void CarregaMetasGranja(TvdConnection& conexao, TGlobaisGranja& g);
// From the goals, then Sistema.ini [RelManejo] for what is still zero.
void CalculaParametrosConversao(TGlobaisGranja& g);
// All three, in order.
void CarregaDadosGranja(TvdConnection& conexao, TGlobaisGranja& g, bool traducaoAtiva);
