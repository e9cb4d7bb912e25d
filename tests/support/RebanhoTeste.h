#pragma once
// A small farm for herd tests: a copy of the farm database with farm 1 chosen, its
// settings and goals, a breed, an employee, a boar, two lots and three sows through
// several cycles, written with plain inserts. The data module's connection points at it
// and this run's connection number is taken, so work tables are created on first use.
//
// Sow 101 (M1): entry 10/01/2024, gilt heat 01/02, covering 20/02 (two services),
//   farrowing 14/06 (12 born alive), piglet death 20/06, donation of 2 piglets to 102
//   on 22/06, weaning 05/07, covering 10/07, return to heat 31/07, covering 01/08,
//   farrowing 23/11, weaning 14/12, discard occurrence and sale on 10/01/2025.
// Sow 102 (M2): entry 15/01/2024, covering 25/02, farrowing 18/06, reception 22/06,
//   weaning 09/07, then a wet-nurse cycle: nurse covering 09/07, nurse farrowing 09/07,
//   nurse weaning 30/07.
// Sow 103 (M3): bought pregnant, entry 01/03/2024, covering 01/02/2024 (before entry).
// Sow 201: on farm 2 only (entry 01/01/2024), never seen from farm 1.
#include "support/AmbienteTeste.h"
#include "support/BancoFazenda.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>

class TvdConnection;
class TvdDataModule;

// One row of emrMovAnimais as the tests write it; exits carry a negative quantity.
struct TMovimentoTeste {
    int lote = 0;  // 0: no lot
    int fase = 0;
    QString tipo;
    QDate data;
    int quantidade = 0;
    QDate nascimento;
    int par = 0;  // cdMovAnimais2
    int relacionado = 0;
    int lote2 = 0;
    int sala = 0;
    int sala2 = 0;
    QString tipoVenda;
    int posAbate = 0;
    double peso = 0;
    int empresa = 1;
    int causa = 0;
};

// What the fixture writes besides the farms and their registrations.
enum class TRebanhoInicial { Completo, SoCadastros };

class TRebanhoTeste {
public:
    explicit TRebanhoTeste(const TAmbienteTeste& ambiente, TRebanhoInicial inicial = TRebanhoInicial::Completo);
    ~TRebanhoTeste();

    TvdConnection& Conexao();  // the data module's connection (work tables live on it)
    TBancoFazenda& Banco() { return m_banco; }

    // A farm with the template settings of farm 0 and its gestation and lactation goals.
    void InsereGranja(int empresa);

    // ---- writers: each returns the new key ----------------------------------------------
    int InsereMatriz(const QString& id1, const QDate& entrada, int empresa = 1, bool compradaGestante = false);
    int InsereReprodutor(const QString& id1, const QDate& entrada);
    int InsereCobertura(int matriz, int ciclo, const QDate& data, bool maeDeLeite = false, const QDateTime& registro = {});
    int InsereMonta(int cobertura, int numero, const QDate& data, bool inseminacao = true);
    int InserePartos(int matriz, int cobertura, int ciclo, const QDate& data, int vivos, const QDateTime& registro = {});
    int InsereDesmame(int matriz, int cobertura, int ciclo, const QDate& data, int desmamados, bool parcial = false,
                      bool automatico = false, const QDateTime& registro = {});
    int InsereMorteLeitao(int parto, const QDate& data, int quantidade);
    int InsereMovMaternidade(int origem, int destino, const QDate& data, int quantidade);
    int InsereOcorrencia(int matriz, int tipo, const QDate& data, const QDateTime& registro = {}, int reprodutor = 0);
    int InsereVenda(int matriz, const QDate& data, const QDateTime& registro = {}, int reprodutor = 0);
    // The weaning's exit of piglets from the farrowing unit (kind 'D', phase 2, negative).
    int InsereMovDesmame(int desmame, const QDate& data, int quantidade);
    // A row of the sow summary table (last covering and farrowing of the sow).
    void InsereResumoMatriz(int matriz, int ultimaCobertura, int ultimoParto, int cicloUltimaCobertura);
    int InsereMovimento(const TMovimentoTeste& m);
    // A named lot of the farm with its mean birth dates (either may be left out).
    void InsereLoteComDatas(int codigo, const QString& nome, const QString& situacao, const QString& situacao2 = {},
                            const QDate& media = {}, const QDate& media2 = {}, int empresa = 1);
    void Executa(const QString& sql);
    // A lot of the register with its situation (and second situation, empty for NULL).
    void InsereLote(int cdLote, const QString& situacao, const QString& situacao2 = {}, int empresa = 1);
    // A room of the farm in a phase.
    void InsereSala(int cdSala, int fase, int empresa = 1);

    // keys of the standard farm
    int M1 = 0, M2 = 0, M3 = 0, M201 = 0, R1 = 0, Lote1 = 0, Lote2 = 0;
    int CobM1C1 = 0, PartoM1C1 = 0, DesmM1C1 = 0, CobM1C2a = 0, CobM1C2b = 0, PartoM1C2 = 0, DesmM1C2 = 0;
    int OcoCioM1 = 0, OcoRepCioM1 = 0, OcoDescarteM1 = 0, VendaM1 = 0, MorteLeitaoM1 = 0, DoacaoM1M2 = 0;
    int CobM2C1 = 0, PartoM2C1 = 0, DesmM2C1 = 0, CobM2Ama = 0, PartoM2Ama = 0, DesmM2Ama = 0;
    int CobM3 = 0;

private:
    int proximo(const QString& tabela);
    static QString registro(const QDate& data, const QDateTime& r);

    TBancoFazenda m_banco;
    std::unique_ptr<TvdDataModule> m_dm;
};
