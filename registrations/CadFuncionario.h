#pragma once
// Employees (emrFuncionario) and how their daily hours are divided among the production
// phases (emrFuncionarioRateioFase), and installations and equipment (emrInstalacao), as
// their forms save them, without a window.
#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <map>

class TvdConnection;

// "hh:mm" in minutes; -1 when the text is not a time. A blank text is 0.
int MinutosHora(const QString& texto);
// Minutes as "hh:mm" (hours with at least two digits).
QString TextoMinutos(int minutos);

// The phase edits in the order 1 reproduction .. 6 finishing.
using THorasFases = std::array<QString, 6>;

// Why the hours of an employee are refused; empty when they are accepted.
struct TRecusaRateio {
    QString mensagem;
    bool focaReproducao = false;  // the sum message; otherwise the first visible phase edit
    bool Recusado() const { return !mensagem.isEmpty(); }
};
// Daily hours with no phase hours at all, or phase hours not adding up to the daily hours.
TRecusaRateio ValidaRateio(const QString& horasDia, const THorasFases& fases);

struct TFuncionario {
    QString cdEmpresa;
    QString nome;
    QString salario;  // numbers written with a point ("1234.56"); blank is NULL
    QString encargo;
    QString horasDia;  // "hh:mm"; blank is NULL
    bool ativo = true;
    THorasFases fases;
};
// 'I' inserts under the code, 'A' rewrites the employee and replaces his phase shares. The
// shares (phase time / daily time x 100) are written only when the daily hours are not
// "00:00", one row per non-blank phase. Run it inside the saving transaction.
void GravaFuncionario(TvdConnection& conexao, QChar operacao, const QString& cdFuncionario, const TFuncionario& f);
// The employee's phase shares removed (before the employee is deleted).
void ExcluiRateioFuncionario(TvdConnection& conexao, const QString& cdFuncionario);
// Phase code -> share in percent.
std::map<int, double> LeRateioFuncionario(TvdConnection& conexao, const QString& cdFuncionario);
// The phase time of a share of the daily hours, "hh:mm".
QString HorasDoRateio(const QString& horasDia, double rateio);
// The records that keep an employee from being deleted (table;column;key;description).
QStringList IntegridadeFuncionario();

struct TInstalacao {
    QString cdEmpresa;
    bool equipamento = false;
    QString nome;
    QString valor;     // written with a point; blank is NULL
    QString vidaUtil;  // whole years; blank is NULL
    int quantidade = 0;  // an installation is always 1, and so is equipment typed with 0
    QDate inicio;        // invalid: NULL
};
void GravaInstalacao(TvdConnection& conexao, QChar operacao, const QString& cdInstalacao, const TInstalacao& i);
