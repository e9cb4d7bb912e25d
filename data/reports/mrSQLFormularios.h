#pragma once
// What the printed data-collection worksheets read: the weaning worksheet (lactating sows by
// the age of their litters), the covering worksheet (empty sows and gilts waiting to be
// covered), the chosen group of the gilt worksheet, the three lot-worksheet models with their
// sections, the task names printed on sow worksheets and the cause legends of the headers.
// The gilt selection lives in mrSQLSelecaoMarras.
#include <QString>
#include <QStringList>

class TvdQuery;

class TmrSQLFormularios {
public:
    // Lactating sows with the litter's expected weaning (mean birth date + the lactation goal),
    // born alive, received, donated, dead, already weaned and the balance; blank columns
    // CampoAux1..7 for the hand-written fields. Ages are whole days ("0" or empty: no bound);
    // ordem "0" oldest litter first, anything else by sow.
    static void RetornaFormularioDesmame(TvdQuery& query, const QString& idadeMinima, const QString& idadeMaxima,
                                         const QString& ordem);
    // Empty sows (by days since their last operation) and gilts (by age), bounds inclusive;
    // when both bounds of a pair read 0 (a text that is no number reads 0) the pair is 0 to 2000.
    // ordem "0" by cycle (most first), anything else by sow.
    static void RetornaFormularioCobertura(TvdQuery& query, const QString& idadeMinimaMarra, const QString& idadeMaximaMarra,
                                           const QString& diasMinimoVazia, const QString& diasMaximoVazia, const QString& ordem);
    // The gilts of the worksheet's group (Ident, dtNascimento, nmRaca, PesoEntrada) in their order.
    static void RetornaMarrasGrupoFormulario(TvdQuery& query);

    // Creates the three lot-worksheet models and their nine sections, the defaults overridden
    // per model by [FormLote], [FormLote2] and [FormLote3] of Sistema.ini (flags <Key><phase>,
    // line counts nuLinhas<Key><phase>; a key missing or empty keeps its default), all or
    // nothing. On a failure the models are left out, the error is shown through the message
    // routine and false is returned.
    static bool InsereModelosFormularioLote(TvdQuery& query);

    // The task names of the sow worksheets with their animal kind (TipoAnimal).
    static void RetornaTarefasFormulario(TvdQuery& query);
    // The active causes of the occurrence type that carry any of the flag columns (at least
    // one), by name; returns their legend ("code:name  -  ...").
    static QString RetornaCausasOcorrencia(TvdQuery& query, const QStringList& colunas, int tipoOcorrencia);
};
