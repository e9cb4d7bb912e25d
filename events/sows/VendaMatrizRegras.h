#pragma once
// The sale of sows and boars without a window: the animals of one load as the grid holds
// them (and the stored ones taken out of it, waiting for the save to undo their sale), how
// the load's weight and value are shared among them, and the walk over an animal's history
// that finds the event a sale is measured from and the cull that came before it.
#include <QChar>
#include <QDate>
#include <QList>
#include <QString>

class TvdQuery;

// One animal of the load (a grid row).
struct TAnimalVenda {
    QString id;       // ID1 as stored (with its "@n" for a stored sale)
    QChar sexo;       // 'M' female, 'R' boar
    QString nmCausa;  // "code - name"
    double peso = 0;
    QString cdCausa, cdCausaAnterior;  // the cause now, and when the row was loaded or added
    QString cdAnimal;
    QString cdVenda;       // empty: added since the load was opened
    QString cdOcorrencia;  // the cull this sale generated, or empty
    int nuCiclos = 0;
    // The sex shown: 'F' for a female, 'M' for a boar.
    QChar NmSexo() const { return sexo == QLatin1Char('R') ? QLatin1Char('M') : QLatin1Char('F'); }
};

class TAnimaisVenda {
public:
    QList<TAnimalVenda> Linhas;
    QList<TAnimalVenda> Excluidos;  // stored sales taken out of the load

    int Quantidade() const { return static_cast<int>(Linhas.size()); }
    bool Contem(QChar sexo, const QString& cdAnimal) const;
    // The sum of the rows' weights.
    double PesoTotal() const;
    // The weight a new row shows: its own with individual weights, else its share of the
    // total counting itself (0 without a total).
    double PesoNovaLinha(bool individual, double pesoSaida, double pesoTotal) const;
    // Takes a row out; a stored sale goes to Excluidos once.
    void Remove(int linha);
    void Limpa();
};

// What the save writes for one animal of the load of `animais` rows.
// Exit weight: the animal's own with individual weights (0: none), else the even share.
double PesoSaidaVenda(bool individual, double pesoAnimal, double pesoTotal, int animais);
// Value: the even share in the total-weight mode, else by weight; 0 without a value. A load
// without a total weight is shared by head.
double ValorVendaAnimal(bool individual, double valor, double pesoAnimal, double pesoTotal, int animais);

// One row of the animal's history, newest first.
struct TLinhaHistoricoVenda {
    QDate data;
    QChar flag;
    QString operacao;
    int codigo = -1;
    QChar situacao;
};
// The rows of an open history query (columns Data, Flag, Operacao, Situacao, Codigo).
QList<TLinhaHistoricoVenda> LeHistoricoVenda(TvdQuery& query);

// The event a sale is measured from, and the cull before it.
struct TAnteriorVenda {
    QDate data;  // invalid: none
    QChar flag;
    QString operacao;
    int codigo = -1;
    bool jaDescartado = false;
    int cdOcorrenciaDescarte = -1;  // the earlier cull's occurrence
    QChar flagDescarte;
};

// A new row (`cdVenda` -1) takes the newest event; the animal counts as culled by its
// situation ('D', '2', 'M') and its earlier cull is the newest row of situation 'D'. A stored
// sale is found by the exit letter and its code; the walk goes over the rows before it: a
// sale that generated its own cull (`ocorrenciaPropria`) is measured from the last event
// before that cull, a sale of an animal culled earlier from that cull.
TAnteriorVenda AnteriorDaVenda(const QList<TLinhaHistoricoVenda>& historico, QChar situacaoAnimal, QChar letraSaida,
                               int cdVenda, bool ocorrenciaPropria);
