#pragma once
// The sow and boar events as their entry forms hand them to the herd writers: a weaning,
// a death, a discard and an occurrence. Codes are digits or empty (not given); texts are
// plain (the writers quote them); an invalid date is not given.
#include <QChar>
#include <QDate>
#include <QString>

#include <optional>

#include <functional>

// A code as the callers pass it is given: not empty, not blank and not "NULL".
bool CodigoInformado(const QString& codigo);

// Occurrence types (emrTipoOcorrencia) the writers use.
namespace TipoOcorrencia {
constexpr int Morte = 1;
constexpr int Descarte = 2;
constexpr int RepeticaoCio = 3;
constexpr int Aborto = 4;
constexpr int CioMarra = 5;
constexpr int FalsaPrenhez = 7;
constexpr int SaltaCio = 8;
constexpr int PreDescarte = 9;
}  // namespace TipoOcorrencia

// Accounts of the carcass sale after a usable death.
namespace ContaVendaMorte {
constexpr int Matriz = 4;
constexpr int Reprodutor = 5;
}  // namespace ContaVendaMorte

// The discard causes that are reproductive losses and the loss each one writes: return to
// heat, abortion and false pregnancy. The false-pregnancy cause is a farm global (a customer
// variant of the main window changes it).
constexpr int CausaRepeticaoCio = 1;
constexpr int CausaAborto = 2;
int CausaFalsaPrenhez();
// The loss type of a discard cause (3, 4 or 7), 0 when the cause is no loss.
int TipoPerdaDaCausa(const QString& cdCausa);
// "1,2,13": the loss causes as a list for SQL.
QString ListaCausasPerdaReprodutiva();

// One weaning of a sow's litter.
struct TDesmame {
    QString cdDesmame, cdEmpresa, cdMatriz, Ciclo, cdCobertura;
    QString cdLote;        // the weaning lot
    QString Obs;           // the weaning's remarks
    QString ObsLote;       // the lot's remarks; empty keeps the lot's note
    QString cdSala, nuBaia;  // the sow's new room and pen
    bool parcial = false;    // part of the litter leaves, the sow stays lactating
    bool maeDeLeite = false;         // the sow stays on as a nurse sow
    bool cobertaNaLactacao = false;  // the sow has a covering made while lactating
    QDate dtDesmame;
    QDate dtMediaNascimento;  // the litter's mean birth date
    int nuDesmamado = 0, nuDesclassificado = 0, nuRecebido = 0, nuDoado = 0, nuMorto = 0;
    double PesoLeitegada = 0, PesoMatriz = 0, EspessuraToucinhoMatriz = 0;
    std::optional<int> ScoreCorporal;  // the chosen item's value (0 is a score); none: NULL
    QString marcaOrigem;  // "*" marks a record typed on the hand-held
    QString cdSalaLote, cdSalaLote2;  // the weaning lot's room and the second room
};

// The death of a sow ('M') or boar ('R'), with the sale of a usable carcass.
struct TMorteAnimal {
    QChar modo = QLatin1Char('I');  // 'I' insert, 'A' alter
    QString cdOcorrencia, cdEmpresa;
    QChar flAnimal = QLatin1Char('M');
    QString cdAnimal, ID1, cdCausa;
    QDate dtMorte;
    QDate dtVenda;  // date of the carcass sale; invalid: the death date
    bool aproveitavel = false;
    double vlVenda = 0, PesoSaida = 0;
    QString cdEntidade;  // the buyer
    QString flPalm;
};

// The discard of a sow ('M') or boar ('R'), by the discard form or by a sale.
struct TDescarte {
    QChar modo = QLatin1Char('I');
    QChar flAnimal = QLatin1Char('M');
    QString cdAnimal, cdOcorrencia;
    QDate data;
    int cdCausa = -1;  // -1: none
    bool automatico = false;  // written by the sale form
};

// An occurrence of a sow written by the loss, covering and discard writes.
struct TOcorrenciaMatriz {
    QChar modo = QLatin1Char('I');
    int cdTipoOcorrencia = 0;
    QString cdOcorrencia, cdEmpresa, cdMatriz, cdCobertura;
    QString Obs;
    QDate dtOcorrencia;
    bool automatico = false;
};

// The filters the weaning counts and the sow card's weaning rows share; empty adds none.
struct TFiltroDesmames {
    QString cdMatriz;
    QDate dtInicial, dtFinal;
    QString cdLote, cdSala;
    QString racas;  // comma list of breeds
    QString Ciclo;  // the covering's cycle
};

// The boar list's filters; empty texts and invalid dates add none.
struct TFiltroReprodutores {
    QString cdReprodutor;
    QDate dtEntradaInicial, dtEntradaFinal;
    QString racas;       // comma list of breeds
    QString cdEntidade;
    QString situacoes;   // comma list of situations ('A','D' or A,D)
    QString flEhSemen;   // 'S' semen records only, 'N' live boars only
    int ordem = 0;       // 1 to 4; anything else unordered
    QString flPreDescarte;
    bool somenteNaoVendidos = false;
    QString situacaoSemen;  // the one situation semen records are listed in
};

// The sow-entry report's filters.
struct TFiltroEntradaMatrizes {
    QString primeiroCiclo;  // "S": gilts only (entry cycle 0), else sows that entered with cycles
    QString racas;          // comma list of breeds
    QString cdEntidade;     // the supplier
    QString ordem;          // written after ORDER BY, e.g. "dtEntrada, M.ID1"
    QDate dtInicial, dtFinal;
    bool filtraCicloEntrada = false;
    bool incluiEntidade0 = false;
};

// The occurrence report's filters.
struct TFiltroRelatorioOcorrencias {
    QString racas;
    QDate dtInicial, dtFinal;
    QString tipos;          // comma list of occurrence types; empty: all but discards
    QString flAnimal;       // 'M' sows, 'R' boars (required)
    QString cdFuncionario, Ciclo, cdEntidade, cdCruzamento;
    QString categoria;      // 'L' gilts, 'M' sows, else both
    QString descartadas;    // 'N' never discarded, 'S' discarded, else both
    int ordem = 0;          // 0 to 4; anything else unordered
    QString cdGrupoCobertura;
    bool somenteOcorrenciasCoberturas = false;
};

// A message a report builder shows through its caller (the data layer opens no window).
using TAvisoRelatorio = std::function<void(const QString& texto)>;
