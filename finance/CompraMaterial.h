#pragma once
// A material purchase into the current farm's store, without a window: the purchase row
// ('C'), and on a farm that books consumption by purchase its consumption row ('U', minus the
// quantity, unit value 0, the material's account, pointing at the purchase), written, rewritten
// (made when missing) and deleted with it. Keys come from the table's generator inside the
// caller's transaction, the consumption's too.
#include <QDate>
#include <QString>

class TvdConnection;

struct TCompraMaterial {
    QString cdMaterial;
    QString cdEntidade, cdNota;  // empty: NULL
    QDate data;
    double quantidade = 0, unitario = 0;
};

struct TConsumoCompraMaterial {
    QString cdFase, cdLote;  // empty: NULL
};

// A new key of emrLancamentoMaterial from its generator.
QString NovaChaveLancamentoMaterial(TvdConnection& conexao);
// The material's expense account (empty when it has none).
QString ContaMaterial(TvdConnection& conexao, const QString& cdMaterial);

// The new purchase's key.
QString InsereCompraMaterial(TvdConnection& conexao, const TCompraMaterial& c);
void AlteraCompraMaterial(TvdConnection& conexao, const QString& chave, const TCompraMaterial& c);
// The consumption of a new purchase; its key.
QString InsereConsumoCompraMaterial(TvdConnection& conexao, const QString& chaveCompra, const TCompraMaterial& c,
                                    const TConsumoCompraMaterial& consumo);
// The altered purchase's consumption, made when another user deleted it.
void AlteraConsumoCompraMaterial(TvdConnection& conexao, const QString& chaveCompra, const TCompraMaterial& c,
                                 const TConsumoCompraMaterial& consumo);
// The consumption rows booked from the purchase.
void ExcluiConsumoCompraMaterial(TvdConnection& conexao, const QString& chaveCompra);

// The phases (codes, comma list) where the material is used and the farm (empty: the current
// one) works; "-1" when none.
QString FasesMaterialGranja(TvdConnection& conexao, const QString& cdMaterial, const QString& cdEmpresa = {});
// The phases 3 to 6 take a lot.
bool FaseComLote(const QString& cdFase);
// The lot lookup of a sale to another farm: that farm's lots that may stand in the phase (the
// situations of SituacoesLotesFase, core/herd/LotesFase.h), read with that farm current; the
// current farm and its settings come back afterwards.
QStringList SQLLotesFaseOutraGranja(TvdConnection& conexao, const QString& cdGranja, const QString& cdFase);

// The decimals of material purchase prices (2 to 5), kept for the whole installation.
void GravaCasasDecimaisCompraMaterial(TvdConnection& conexao, int casas);
