#pragma once
// The rooms of a farm (emrSala) as the room form needs them, without a window: the farm's
// location set-up, the room-in-use test, the duplicate-name rule per phase, the next room
// number, the initial phase of an insert, the room list of the grid and the room's writes.
#include <QChar>
#include <QString>
#include <QStringList>

class TvdConnection;
class TvdQuery;
struct TGlobaisGranja;

// The farm flags that shape the room form (emrEmpresa).
struct TConfigGranjaSala {
    QString flLocalizacao = QStringLiteral("N");
    QString flSPS;
    QString flReproducao, flMaternidade, flPreCreche, flCreche, flRecria, flTerminacao;
    QString flAvaliacaoProduto;  // the product's evaluation setting; empty keeps Avaliação hidden
};
// The flags as the farm globals hold them (the current farm by default).
TConfigGranjaSala ConfigGranjaSala(const TGlobaisGranja& granja);
TConfigGranjaSala ConfigGranjaSala();

// Phase codes of the room form.
namespace FaseSala {
constexpr int Nenhuma = 0, Reproducao = 1, Maternidade = 2, PreCreche = 3, Creche = 4, Recria = 5, Terminacao = 6,
              Avaliacao = 8;
}

// The farm registers rooms per phase ("A" all, "L" batches, "M" maternity and breeding).
bool UsaFasesSala(const TConfigGranjaSala& c);
// Which phase buttons the farm shows, in the order Reprodução .. Terminação, Avaliação.
struct TFasesVisiveisSala {
    bool reproducao = false, maternidade = false, preCreche = false, creche = false, recria = false,
         terminacao = false, avaliacao = false;
};
TFasesVisiveisSala FasesVisiveisSala(const TConfigGranjaSala& c, const QString& cdSistema);
// The phase an insert starts with.
int FaseInicialSala(const TConfigGranjaSala& c, bool fasesVisiveis, const TFasesVisiveisSala& botoes);
// Pens belong to breeding and maternity rooms only.
bool FaseTemBaias(int cdFase);

// The room is referenced by farrowings, batch movements, matings or weanings.
bool SalaEmUso(TvdConnection& conexao, qint64 cdSala);
// Another room of the farm in the same phase has the name (mode A ignores the room itself).
bool SalaDuplicada(TvdConnection& conexao, const QString& cdEmpresa, int cdFase, const QString& nome, QChar operacao,
                   const QString& cdSalaAtual);
// What the room form saves (emrSala).
struct TSala {
    QString cdEmpresa;
    QString nmSala;  // trimmed; empty is stored as NULL
    int cdFase = FaseSala::Nenhuma;
    int nuBaias = 0;  // 0 or less: no pens (NULL)
};
// Writes the room in the form's mode: 'I' inserts it under cdSala (1 when not positive) with
// the farm's next room number; 'A' rewrites name and pens, and the phase only while no event
// uses the room. Other modes write nothing. Run it inside the saving transaction.
void GravaSala(TvdConnection& conexao, QChar operacao, const QString& cdSala, const TSala& sala);
// The highest room number of the farm plus one (1 for the first room).
qint64 ProximoNuSala(TvdConnection& conexao, const QString& cdEmpresa);
// The referential lines that guard the exclusion of a room.
QStringList IntegridadeSala(const QString& cdSistema);
// The rooms of the farm with their phase names, for the grid (cdSala >= 0, by phase and number).
void AbreExpressaoNomeFase(TvdQuery& query, const QString& cdEmpresa);
