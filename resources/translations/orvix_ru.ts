<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>FunctionControl</name>
    <message>
        <source>Functions</source>
        <translation>Функции</translation>
    </message>
</context>
<context>
    <name>GLWidget</name>
    <message>
        <source>Monochrome</source>
        <translation>Монохромный</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Спереди</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Сверху</translation>
    </message>
    <message>
        <source>TopRight</source>
        <translation>Сверху справа</translation>
    </message>
    <message>
        <source>X in [%1;%2]; Y in [%3;%4]; Z in [%5;%6]</source>
        <translation>X в [%1;%2]; Y в [%3;%4]; Z в [%5;%6]</translation>
    </message>
    <message>
        <source>; Point: (%1;%2;%3); (Zone number=%4; Vertex number=%5)</source>
        <translation>; Точка: (%1;%2;%3); (Номер зоны=%4; Номер вершины=%5)</translation>
    </message>
    <message>
        <source>; %1 = %2</source>
        <translation>; %1 = %2</translation>
    </message>
    <message>
        <source>Preparing data for draw...</source>
        <translation>Подготовка данных для отображения...</translation>
    </message>
    <message>
        <source>Drawing...</source>
        <translation>Отображение...</translation>
    </message>
</context>
<context>
    <name>GradientControl</name>
    <message>
        <source>Gradient</source>
        <translation>Шкала</translation>
    </message>
</context>
<context>
    <name>IntersectControl</name>
    <message>
        <source>Intersection</source>
        <translation>Сечение</translation>
    </message>
    <message>
        <source>Draw clipping rectangle</source>
        <translation>Показать секущую плоскость</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Open...</source>
        <translation>Открыть...</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Save As .MESH...</source>
        <translation>Сохранить как .MESH...</translation>
    </message>
    <message>
        <source>Save As .OFF...</source>
        <translation>Сохранить как .OFF...</translation>
    </message>
    <message>
        <source>Save As .VTK...</source>
        <translation>Сохранить как .VTK...</translation>
    </message>
    <message>
        <source>Save As .OBJ...</source>
        <translation>Сохранить как .OBJ...</translation>
    </message>
    <message>
        <source>Save As .PLY...</source>
        <translation>Сохранить как .PLY...</translation>
    </message>
    <message>
        <source>Save As .DAT...</source>
        <translation>Сохранить как .DAT...</translation>
    </message>
    <message>
        <source>Save As binary .STL...</source>
        <translation>Сохранить как двоичный .STL...</translation>
    </message>
    <message>
        <source>Save As text .STL...</source>
        <translation>Сохранить как текстовый .STL...</translation>
    </message>
    <message>
        <source>Save As Star CD...</source>
        <translation>Сохранить как Star CD...</translation>
    </message>
    <message>
        <source>Save As Image</source>
        <translation>Сохранить как изображение</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>Clear list</source>
        <translation>Очистить список</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Start Position</source>
        <translation>Исходное положение</translation>
    </message>
    <message>
        <source>View Vertices</source>
        <translation>Показать вершины</translation>
    </message>
    <message>
        <source>View contour edges</source>
        <translation>Показать контурные рёбра</translation>
    </message>
    <message>
        <source>View surface edges</source>
        <translation>Показать рёбра поверхности</translation>
    </message>
    <message>
        <source>View Faces</source>
        <translation>Показать грани</translation>
    </message>
    <message>
        <source>View Surface</source>
        <translation>Показать поверхность</translation>
    </message>
    <message>
        <source>Black-and-white mode</source>
        <translation>Чёрно-белый режим</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Материал</translation>
    </message>
    <message>
        <source>Functions</source>
        <translation>Функции</translation>
    </message>
    <message>
        <source>View Isosurfaces</source>
        <translation>Показать изоповерхности</translation>
    </message>
    <message>
        <source>View Intersect</source>
        <translation>Показать сечение</translation>
    </message>
    <message>
        <source>View Color Lines</source>
        <translation>Показать цветные линии</translation>
    </message>
    <message>
        <source>Transparent Mode</source>
        <translation>Режим прозрачности</translation>
    </message>
    <message>
        <source>Show Axes</source>
        <translation>Показать оси</translation>
    </message>
    <message>
        <source>View BoundingBox</source>
        <translation>Показать габаритный параллелепипед</translation>
    </message>
    <message>
        <source>View Inner Edges</source>
        <translation>Показать внутренние рёбра</translation>
    </message>
    <message>
        <source>Move Center</source>
        <translation>Переместить в центр</translation>
    </message>
    <message>
        <source>Rotate to X</source>
        <translation>Повернуть вокруг X</translation>
    </message>
    <message>
        <source>Rotate to Y</source>
        <translation>Повернуть вокруг Y</translation>
    </message>
    <message>
        <source>Rotate to Z</source>
        <translation>Повернуть вокруг Z</translation>
    </message>
    <message>
        <source>Show in 3D-Stereo</source>
        <translation>Показать в 3D-стерео</translation>
    </message>
    <message>
        <source>Show in FullScreen</source>
        <translation>Во весь экран</translation>
    </message>
    <message>
        <source>Show Ruler</source>
        <translation>Показать линейку</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Увеличить</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Уменьшить</translation>
    </message>
    <message>
        <source>Get full clone of active model</source>
        <translation>Полная копия активной модели</translation>
    </message>
    <message>
        <source>Clone selection into new model</source>
        <translation>Выделенное в новую модель</translation>
    </message>
    <message>
        <source>Clone visible primitives into new model</source>
        <translation>Видимые примитивы в новую модель</translation>
    </message>
    <message>
        <source>Mass Select</source>
        <translation>Групповое выделение</translation>
    </message>
    <message>
        <source>Splice vertices</source>
        <translation>Склеить вершины</translation>
    </message>
    <message>
        <source>Fill material zeros</source>
        <translation>Заполнить пустые материалы нулями</translation>
    </message>
    <message>
        <source>Edit Point</source>
        <translation>Изменить точку</translation>
    </message>
    <message>
        <source>Find border Edges</source>
        <translation>Найти граничные рёбра</translation>
    </message>
    <message>
        <source>Find border material Edges</source>
        <translation>Найти граничные рёбра материала</translation>
    </message>
    <message>
        <source>Centering all models by selected point</source>
        <translation>Центрировать все модели по выбранной точке</translation>
    </message>
    <message>
        <source>Transfrom all models as active model</source>
        <translation>Расположить все модели как активную</translation>
    </message>
    <message>
        <source>Convert cell functionts to vert.functions</source>
        <translation>Преобразовать функции ячеек в функции вершин</translation>
    </message>
    <message>
        <source>Create surface of model</source>
        <translation>Построить поверхность модели</translation>
    </message>
    <message>
        <source>Topology Merge Vertices</source>
        <translation>Топологическое слияние вершин</translation>
    </message>
    <message>
        <source>Convert GRID to MESH</source>
        <translation>Преобразовать сетку GRID в MESH</translation>
    </message>
    <message>
        <source>Model Info</source>
        <translation>Сведения о модели</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>View Points</source>
        <translation>Точки</translation>
    </message>
    <message>
        <source>View Edges</source>
        <translation>Рёбра</translation>
    </message>
    <message>
        <source>Rescale to screen</source>
        <translation>Вписать в экран</translation>
    </message>
    <message>
        <source>Set Plane XY</source>
        <translation>Плоскость XY</translation>
    </message>
    <message>
        <source>Set Plane XZ</source>
        <translation>Плоскость XZ</translation>
    </message>
    <message>
        <source>Set Plane YZ</source>
        <translation>Плоскость YZ</translation>
    </message>
    <message>
        <source>Change Background Color</source>
        <translation>Изменить цвет фона</translation>
    </message>
    <message>
        <source>Multi select</source>
        <translation>Множественный выбор</translation>
    </message>
    <message>
        <source>Clear selection</source>
        <translation>Снять выделение</translation>
    </message>
    <message>
        <source>Edit selection</source>
        <translation>Изменить выделенное</translation>
    </message>
    <message>
        <source>View Gradient</source>
        <translation>Показать шкалу</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>SaveAs</source>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>Recent files...</source>
        <translation>Последние файлы...</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Вид</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>Panels</source>
        <translation>Панели</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Clone model</source>
        <translation>Копировать модель</translation>
    </message>
    <message>
        <source>Operations</source>
        <translation>Операции</translation>
    </message>
    <message>
        <source>Orvix v1.1.256</source>
        <translation>Orvix v1.1.256</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Освещение</translation>
    </message>
    <message>
        <source>toolBar</source>
        <translation>Панель инструментов</translation>
    </message>
</context>
<context>
    <name>MaterialsControl</name>
    <message>
        <source>Materials</source>
        <translation>Материалы</translation>
    </message>
</context>
<context>
    <name>ModelClass</name>
    <message>
        <source>; Tetrahedron</source>
        <translation>; Тетраэдр</translation>
    </message>
    <message>
        <source>; Pyramid</source>
        <translation>; Пирамида</translation>
    </message>
    <message>
        <source>; Triangleprizm</source>
        <translation>; Треугольная призма</translation>
    </message>
    <message>
        <source>; Hexahedron</source>
        <translation>; Гексаэдр</translation>
    </message>
    <message>
        <source>; Mesh #%1</source>
        <translation>; Сетка №%1</translation>
    </message>
    <message>
        <source> # %1</source>
        <translation> № %1</translation>
    </message>
    <message>
        <source>; pt=%1</source>
        <translation>; тип=%1</translation>
    </message>
    <message>
        <source> pn=%1</source>
        <translation> ном=%1</translation>
    </message>
    <message>
        <source>; %1-gon</source>
        <translation>; %1-угольник</translation>
    </message>
    <message>
        <source>; Material # %1</source>
        <translation>; Материал № %1</translation>
    </message>
    <message>
        <source>; %1 = %2</source>
        <translation>; %1 = %2</translation>
    </message>
    <message>
        <source>; Grid #%1</source>
        <translation>; Структурная сетка №%1</translation>
    </message>
    <message>
        <source>; IJK=(%1;%2;%3)</source>
        <translation>; IJK=(%1;%2;%3)</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Материал</translation>
    </message>
    <message>
        <source>Variable</source>
        <translation>Переменная</translation>
    </message>
    <message>
        <source>Variable0</source>
        <translation>Переменная0</translation>
    </message>
    <message>
        <source>Obrazovanie</source>
        <translation>Образование</translation>
    </message>
    <message>
        <source>Arteria</source>
        <translation>Артерия</translation>
    </message>
    <message>
        <source>Vena</source>
        <translation>Вена</translation>
    </message>
    <message>
        <source>Bone</source>
        <translation>Кость</translation>
    </message>
    <message>
        <source>Kamni</source>
        <translation>Камни</translation>
    </message>
    <message>
        <source>Lokhanki</source>
        <translation>Лоханки</translation>
    </message>
    <message>
        <source>Skin</source>
        <translation>Кожа</translation>
    </message>
    <message>
        <source>BAD</source>
        <translation>BAD</translation>
    </message>
    <message>
        <source>Parenhima</source>
        <translation>Паренхима</translation>
    </message>
    <message>
        <source>Piramida</source>
        <translation>Пирамида</translation>
    </message>
</context>
<context>
    <name>ObjectsControl</name>
    <message>
        <source>Objects</source>
        <translation>Объекты</translation>
    </message>
</context>
<context>
    <name>OpacityControl</name>
    <message>
        <source>Opacity</source>
        <translation>Непрозрачность</translation>
    </message>
</context>
<context>
    <name>Orvix</name>
    <message>
        <source>Orvix v1.1.256</source>
        <translation>Orvix v1.1.256</translation>
    </message>
    <message>
        <source>Loading file...</source>
        <translation>Загрузка файла...</translation>
    </message>
    <message>
        <source>There is no .hx files in this folder.</source>
        <translation>В этой папке нет файлов .hx.</translation>
    </message>
    <message>
        <source>Load settings</source>
        <translation>Загрузка настроек</translation>
    </message>
    <message>
        <source>Do you want reopen last file?</source>
        <translation>Открыть последний файл снова?</translation>
    </message>
    <message>
        <source>Unknown error open file.</source>
        <translation>Неизвестная ошибка открытия файла.</translation>
    </message>
    <message>
        <source>Error opening file.</source>
        <translation>Ошибка открытия файла.</translation>
    </message>
    <message>
        <source>Error filetype.</source>
        <translation>Неверный тип файла.</translation>
    </message>
    <message>
        <source>Error: there is no memory.</source>
        <translation>Ошибка: недостаточно памяти.</translation>
    </message>
    <message>
        <source>Error: there are less than two points in the face.</source>
        <translation>Ошибка: в грани меньше двух точек.</translation>
    </message>
    <message>
        <source>Error: the file is unexpectedly ended.</source>
        <translation>Ошибка: файл неожиданно закончился.</translation>
    </message>
    <message>
        <source>Error: there is no points in file.</source>
        <translation>Ошибка: в файле нет точек.</translation>
    </message>
    <message>
        <source>Error: cannot read this type of primitives.</source>
        <translation>Ошибка: невозможно прочитать этот тип примитивов.</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>Scene</source>
        <translation>Сцена</translation>
    </message>
</context>
</TS>
