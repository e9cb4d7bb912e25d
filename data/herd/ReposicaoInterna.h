#pragma once
// The writes and checks of the internal replacement beside the data layer: the gilt or boar
// a lot gives to the breeding herd, linked to its exit movement, and the facts its form and
// the lot transfers check (identifications in use, another screen's limits, a lot's exit
// date from a phase). Every function runs on the caller's query and transaction.
#include <QChar>
#include <QDate>
#include <QString>

class TvdQuery;
class TLimiteLido;

namespace ReposicaoInterna {

struct TAnimal {
    bool matriz = true;                          // a gilt (emrMatriz), else a boar (emrReprodutor)
    QString cdEmpresa, cdRaca, Id1, Id2, cdSala, nuBaia, cdMovAnimais;  // empty: NULL
    QDate dtEntrada, dtNascimento;
    double PesoEntrada = 0, vlCompra = 0;        // 0 or less: NULL
    QChar flMotivoEntrada = QLatin1Char('R');    // gilts: 'R' replacement, 'A' herd increase
    int tipoMacho = 0;                           // boars: 0 insemination, 1 natural mating, 2 teaser
};

// The first identification, the second one when the first is empty.
QString Identificacao(const QString& id1, const QString& id2);
// Inserts the animal (key: highest + 1) through the registration writers and links it to
// its movement; returns the key.
QString InsereAnimal(TvdQuery& query, const TAnimal& a);
// Rewrites the animal of the movement a.cdMovAnimais.
void AtualizaAnimal(TvdQuery& query, const TAnimal& a);
// Deletes the animal of the movement with its vaccine launches (and a gilt's form-group
// rows). An animal that coverings or farrowings name raises the referential message and
// nothing is deleted.
void ExcluiAnimal(TvdQuery& query, const QString& cdMovAnimais);
// An active or culled ('A', 'D') animal of the kind on the farm holds the identification;
// the animal of `cdMovAnimaisProprio` (the record altered) does not count.
bool IdentificacaoEmUso(TvdQuery& query, bool matriz, const QString& cdEmpresa, const QString& id1,
                        const QString& cdMovAnimaisProprio);
// Opens the first validation row of the field on its (first) screen, whatever its phase (read
// it with LimitesDoRegistro); false when there is none.
bool AbreLimitesTelaCampo(TvdQuery& query, const TLimiteLido& campo);
// The lot's exit date from the phase in its history (current farm); invalid when none.
QDate SaidaHistoricoLote(TvdQuery& query, const QString& cdLote, const QString& cdFase);

}  // namespace ReposicaoInterna
