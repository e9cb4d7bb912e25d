#pragma once
// The production phases of a farm and their order. Phase codes: 0 breeding herd,
// 1 gestation, 2 maternity, 3 pre-nursery, 4 nursery, 5 rearing, 6 finishing,
// 7 second nursery code, 8 evaluation, 9 hospital pen. Read from the farm context
// (ContextoGranja) unless a farm is named. Code 7 is named "Creche" in the phase names, yet
// the lots use it for declassified piglets (Fase::Desclassificados, data/herd/TiposRebanho.h):
// the name table keeps the old meaning, the lot rules the new one.
#include <QString>

class TvdConnection;

// The six phase flags of one emrEmpresa row ("S" = has the phase).
struct TFlagsFases {
    QString flReproducao, flMaternidade, flPreCreche, flCreche, flRecria, flTerminacao;
};
// The highest value of each phase flag over the farms above 0 (flRep, flMat, flPre, flCre,
// flRec, flTer): 'S' when any farm works the phase. Farm 0, the template, does not count.
QString SQLFasesTodasGranjas();
// The farm's row; all empty when the farm has none.
TFlagsFases LeFlagsFases(TvdConnection& conexao, int cdEmpresa);

// Codes outside 0..9: the herd's statements name them "Creche" (as any unknown lot phase),
// the general lists and filters leave them empty.
enum class TFaseForaDaTabela { Vazio, Creche };
// 0 "Plantel Reprodutivo" .. 8 "Avaliação" (7 "Creche"), 9 the farm's hospital term;
// translated with the name itself as key when asked.
QString RetornaNomeFase(int codigo, bool traduzir = true, TFaseForaDaTabela fora = TFaseForaDaTabela::Vazio);

int RetornaUltimaFaseLote();
int ContaFasesLote();
int RetornaProximaFase(int fase);
// From the named farm's emrEmpresa row (flSPS 'H' gives no fallback here).
int RetornaProximaFaseEmpresa(TvdConnection& conexao, int cdEmpresa, int fase);
int RetornaFaseAnterior(int fase);
int RetornaFaseInicialLote();
// The emrEmpresa flag column of a phase; empty for 10 and above.
QString RetornaCampoFase(int fase);
// The phase whose translated name matches (case ignored); 0 when none.
int RetornaCodigoFase(const QString& nome);
// "0,1,2,4,7,6": the farm's phase codes in the order the lists show them.
QString RetornaListaFases();
// Phases enabled both in the chosen row of a farm lookup and in that farm's row; "-1" when none.
QString RetornaFasesEmpresa(const TFlagsFases& escolhida, const TFlagsFases& empresa);
QString RetornaFasesEmpresa(TvdConnection& conexao, const TFlagsFases& escolhida, int cdEmpresa);
// Bits 0..5 (breeding .. finishing) set when any farm has the phase.
unsigned RetornaFasesGranja(const TFlagsFases& maximos);
unsigned RetornaFasesGranja(TvdConnection& conexao);
// The farm places batches in rooms (flLocalizacao "A" all or "L" batches) / places breeding
// and maternity animals in rooms ("A" or "M").
bool LocalizacaoAL(const QString& flLocalizacao);
bool LocalizacaoAM(const QString& flLocalizacao);
bool TipoGranjaAL();
bool TipoGranjaAM();
