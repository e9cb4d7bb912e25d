#pragma once
// The four weekly indicator files the cooperative Tavirel collects from each farm when the main
// window closes: vaccine use per lot (CONSUMO), piglet sales (VENDAS), weaning results per farm
// and week (MATERN) and nursery lot results (CRECHE). ';'-separated, a line of column names
// first, Windows-1252, CR LF. No window: the main window of the customer and the tests call it.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class TvdConnection;

// The installation's four-digit unit code: 18, 27 and 34 for the serials of the table (in that
// order), 0 for any other; written "0000".
QString CodigoUnidadeTavirel(const QString& serie, const QStringList& seriesUnidades);

// Sistema.ini [Tavirel]: Pasta (the cooperative's folder, by default "SISTEMA_TAVIREL/VANDOREL/"
// of the data folder) and Serie18, Serie27, Serie34 (the serials of its three units).
QString PastaTavirel();
QStringList SeriesUnidadesTavirel();

// The four files in the order they are written.
const QStringList& ArquivosTavirel();  // "CONSUMO", "VENDAS", "MATERN", "CRECHE"
// pasta + prefix + "_" + unit code + ".TXT"
QString NomeArquivoTavirel(const QString& pasta, const QString& prefixo, const QString& unidade);

// Position 1-4 before each file.
using TProgressoTavirel = std::function<void(int posicao)>;

// Writes the four files into `pasta` (which must exist), the days of the week table Datas
// prepared first. A file is replaced whole or not at all; a query without rows leaves the older
// file as it was. A database or file error stops the remaining files (EvdErro). Returns the
// files written.
QStringList GeraArquivosTavirel(TvdConnection& conexao, const QString& pasta, const QString& unidade,
                                const QDate& hoje = QDate::currentDate(), const TProgressoTavirel& progresso = {});

// The statements, on the physical tables, for `hoje`.
QString SQLConsumoTavirel(const QDate& hoje);
QString SQLVendasTavirel(const QDate& hoje);
QString SQLMaternTavirel(const QDate& hoje);
QString SQLCrecheTavirel(const QDate& hoje);
